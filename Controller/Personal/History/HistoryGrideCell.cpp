/*
 * Shows one history video as a grid cell and turns taps into either a play request or a tick.
 * setData fills the picture, texts and badge and picks the icon for normal mode, while setIsEdit
 * and setIsSelect switch the icon through refreshIcon. The edit and tick flags are shared by
 * drawing and tap handling, so the icon and the value reported by a tap stay in step. The owner
 * supplies the tap handler again after each reuse, because prepareForReuse drops it.
 */
#include "Controller/Personal/History/HistoryGrideCell.h"

#include "Model/Video/Video.h"
#include "Model/Video/VideoInfo.h"
#include "Model/Video/VideoInfoList.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// True as soon as one entry has quality "4". A missing list counts as no, and entries that are not
// a VideoInfo are skipped.
bool hasSuperDefinition(const Video& video)
{
    if (!video.m3u8Info)
        return false;
    for (const auto& element : *video.m3u8Info) {
        auto info = std::dynamic_pointer_cast<VideoInfo>(element);
        if (info && info->quality() == "4")
            return true;
    }
    return false;
}

} // namespace

HistoryGrideCell::HistoryGrideCell()
    : m_imgView(std::make_shared<UIImageView>())
    , m_label(std::make_shared<UILabel>())
    , m_buttonView(std::make_shared<UIImageView>())
    , m_gameName(std::make_shared<UILabel>())
    , m_playTimes(std::make_shared<UILabel>())
    , m_adImage(std::make_shared<UIImageView>(UIImage::imageNamed("chaoqing_icon.png")))
{
    setBackgroundColor(UIColor::whiteColor());
    m_imgView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_imgView->setClipsToBounds(true);
    m_label->setFont(UIFont::systemFontOfSize(12));
    m_gameName->setFont(UIFont::systemFontOfSize(10));
    m_gameName->setTextColor(UIColor::whiteColor());
    m_playTimes->setFont(UIFont::systemFontOfSize(10));
    m_playTimes->setTextColor(UIColor::whiteColor());
    m_playTimes->setTextAlignment(NSTextAlignment::Right);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_imgView, m_gameName, m_playTimes, m_buttonView, m_adImage, m_label })
        addSubview(view);
}

void HistoryGrideCell::layoutSubviews()
{
    GridViewCell::layoutSubviews();
    CGRect bounds = this->bounds();
    // The lowest 28 points are kept for the title. A cell 120 high has a 92 point picture, with
    // the game name and play count at 74 to 90 and the title at 96 to 116.
    CGFloat picture = bounds.size.height - 28;
    m_imgView->setFrame(CGRectMake(0, 0, bounds.size.width, picture));
    m_gameName->setFrame(CGRectMake(5, picture - 18, bounds.size.width / 2, 16));
    m_playTimes->setFrame(CGRectMake(bounds.size.width / 2, picture - 18, bounds.size.width / 2 - 5, 16));
    m_buttonView->setFrame(CGRectMake((bounds.size.width - 30) / 2, (picture - 30) / 2, 30, 30));
    m_adImage->setFrame(CGRectMake(bounds.size.width - 34, 4, 30, 15));
    m_label->setFrame(CGRectMake(5, picture + 4, bounds.size.width - 10, 20));
}

void HistoryGrideCell::setData(const std::any& data)
{
    // The pointer form of any_cast yields null for another type instead of throwing, so foreign
    // data or an empty pointer leaves the cell as it was.
    const auto* video = std::any_cast<std::shared_ptr<Video>>(&data);
    if (!video || !*video)
        return;
    m_videoInfo = *video;
    setImageWithURL_placeholderImage(*m_imgView, trimString(m_videoInfo->picUrl).value_or(""), UIImage::imageNamed("placeholder-mid"));
    m_label->setText(m_videoInfo->title);
    m_label->setTextColor(UIColor::colorWithRed_green_blue_alpha(72.0 / 255, 66.0 / 255, 60.0 / 255, 1));
    m_adImage->setHidden(!hasSuperDefinition(*m_videoInfo));
    m_gameName->setText(m_videoInfo->gameName);
    m_playTimes->setText(Utility::subscribeCountStringWithCount(m_videoInfo->playedTimes));
    if (m_isEdit) {
        m_buttonImg = m_isSelect ? "editor-select" : "editor";
    } else {
        // The test is on the formatted time, so any position that prints as "00:00" counts as
        // starting over and gets the replay icon.
        bool fromStart = Utility::videoTimeStringWithTime(m_videoInfo->lastPlayDuration()) == "00:00";
        m_buttonImg = fromStart ? "history-replay" : "history-play";
        m_imageName = m_buttonImg;
    }
    refreshIcon();
    setNeedsLayout();
}

void HistoryGrideCell::refreshIcon()
{
    // Outside edit mode the name chosen earlier is drawn again unchanged.
    if (m_isEdit)
        m_imageName = m_isSelect ? "editor-select" : "editor";
    m_buttonView->setImage(UIImage::imageNamed(m_imageName));
}

void HistoryGrideCell::setIsEdit(bool edit)
{
    m_isEdit = edit;
    refreshIcon();
}

void HistoryGrideCell::setIsSelect(bool select)
{
    m_isSelect = select;
    refreshIcon();
}

// The type inside the std::any tells the receiver what happened: a shared Video in normal mode, a
// bool in edit mode. The tick is flipped before the call, so the bool is the new state.
void HistoryGrideCell::handleTap(UIView&)
{
    if (!m_didTapHandler)
        return;
    if (!m_isEdit) {
        if (m_videoInfo)
            m_didTapHandler(m_videoInfo);
        return;
    }
    m_isSelect = !m_isSelect;
    refreshIcon();
    m_didTapHandler(m_isSelect);
}

// Clearing the handler makes a tap do nothing until the cell is set up again. The edit and tick
// flags carry over, so the owner has to set them for each use.
void HistoryGrideCell::prepareForReuse()
{
    GridViewCell::prepareForReuse();
    m_didTapHandler = nullptr;
    m_videoInfo.reset();
    m_imgView->setImage(nullptr);
}
