/*
 * Creates the views of a picture row and their fixed styles, but sets no frames: position, text
 * and pictures come from outside through the accessors.
 */
#include "Controller/Picture/PictureCell.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

PictureCell::PictureCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_picImage(std::make_shared<UIImageView>())
    , m_titleLabel(std::make_shared<UILabel>())
    , m_tipBgImage(std::make_shared<UIImageView>())
    , m_tipLabel(std::make_shared<UILabel>())
    , m_tipImageView(std::make_shared<UIImageView>(UIImage::imageNamed("picture_tip_background")))
    , m_gifImageView(std::make_shared<UIImageView>(UIImage::imageNamed("gif_mark")))
{
    m_picImage->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_picImage->setClipsToBounds(true);
    // Image views ignore touches by default, so this is needed for gestures placed on the picture.
    m_picImage->setUserInteractionEnabled(true);
    m_titleLabel->setFont(UIFont::systemFontOfSize(14));
    // Zero means no line limit, so a long caption can wrap freely.
    m_titleLabel->setNumberOfLines(0);
    m_tipLabel->setFont(UIFont::systemFontOfSize(11));
    m_tipLabel->setTextColor(UIColor::whiteColor());
    m_tipLabel->setTextAlignment(NSTextAlignment::Center);
    // Later subviews are drawn on top, so the tip label must follow both tip images or they would
    // cover its text.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_picImage, m_titleLabel, m_tipBgImage, m_tipImageView, m_tipLabel,
             m_gifImageView })
        contentView()->addSubview(view);
}

void PictureCell::prepareForReuse()
{
    UITableViewCell::prepareForReuse();
    m_picImage->setImage(nullptr);
}
