/*
 * Shows one picture of the grid, filling the whole cell. setData stores the picture and starts
 * loading its image, and handleTap later gives the same object to the callback.
 */
#include "Controller/PCGame/PopGamePictureCell.h"

#include "Model/PCGame/PopGamePicture.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

// The image starts with no size; layoutSubviews gives it the cell's bounds.
PopGamePictureCell::PopGamePictureCell()
    : m_pictureImageView(std::make_shared<UIImageView>(CGRectZero))
{
    m_pictureImageView->setClipsToBounds(true);
    m_pictureImageView->setUserInteractionEnabled(false);
    addSubview(m_pictureImageView);
}

void PopGamePictureCell::layoutSubviews()
{
    GridViewCell::layoutSubviews();
    m_pictureImageView->setFrame(bounds());
}

void PopGamePictureCell::setData(const std::any& data)
{
    // The pointer form of any_cast yields null for another type instead of throwing. Such data
    // clears m_pictureInfo, and taps are then ignored.
    const auto* picture = std::any_cast<std::shared_ptr<PopGamePicture>>(&data);
    m_pictureInfo = picture ? *picture : nullptr;
    if (!m_pictureInfo)
        return;
    std::string address = Utility::popGamePicUrlDeal_width_height(m_pictureInfo->picUrl, 280, 210).value_or(std::string());
    setImageWithURL_placeholderImage(*m_pictureImageView, address, UIImage::imageNamed("placeholder_300_266"));
}

void PopGamePictureCell::handleTap(UIView&)
{
    if (m_didTapCell && m_pictureInfo)
        m_didTapCell(m_pictureInfo);
}
