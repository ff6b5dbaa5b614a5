/*
 * Shows one video in a grid tile that also works as a tick box in edit mode. setData stores the
 * video and fills the texts and the picture, and getImageView chooses the badge from the video and
 * the two edit flags. setIsEditor and setIsSelected may come before or after setData, since the
 * flags are kept and the badge is worked out again. The frames are set in layoutSubviews.
 */
#include "Controller/Personal/Collect/CollectGridCell.h"

#include "Model/Video/Video.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

CollectGridCell::CollectGridCell()
    : m_videoImageView(std::make_shared<UIImageView>())
    , m_titleLabel(std::make_shared<UILabel>())
    , m_playButton(std::make_shared<UIImageView>())
    , m_gameView(std::make_shared<UIView>())
    , m_gameName(std::make_shared<UILabel>())
    , m_audienceCount(std::make_shared<UILabel>())
{
    setBackgroundColor(UIColor::whiteColor());
    m_videoImageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_videoImageView->setClipsToBounds(true);
    m_titleLabel->setFont(UIFont::systemFontOfSize(12));
    m_gameName->setFont(UIFont::systemFontOfSize(10));
    m_audienceCount->setFont(UIFont::systemFontOfSize(10));
    m_audienceCount->setTextAlignment(NSTextAlignment::Right);
    m_gameView->addSubview(m_gameName);
    m_gameView->addSubview(m_audienceCount);
    // Later subviews lie on top, so the badge shows over the picture. The element type is spelled
    // out because the list mixes pointers to different view classes.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_videoImageView, m_gameView, m_playButton, m_titleLabel })
        addSubview(view);
}

void CollectGridCell::layoutSubviews()
{
    GridViewCell::layoutSubviews();
    CGRect bounds = this->bounds();
    // The bottom 26 points are for the title. A tile 126 high has a picture of 100, its strip from
    // 82 to 100, the badge from 35 to 65 and the title from 103 to 123.
    CGFloat picture = bounds.size.height - 26;
    m_videoImageView->setFrame(CGRectMake(0, 0, bounds.size.width, picture));
    m_gameView->setFrame(CGRectMake(0, picture - 18, bounds.size.width, 18));
    m_gameName->setFrame(CGRectMake(5, 1, bounds.size.width / 2, 16));
    m_audienceCount->setFrame(CGRectMake(bounds.size.width / 2, 1, bounds.size.width / 2 - 5, 16));
    m_playButton->setFrame(CGRectMake((bounds.size.width - 30) / 2, (picture - 30) / 2, 30, 30));
    m_titleLabel->setFrame(CGRectMake(5, picture + 3, bounds.size.width - 10, 20));
}

void CollectGridCell::setData(const std::any& data)
{
    const auto* video = std::any_cast<std::shared_ptr<Video>>(&data);
    if (!video || !*video)
        return;
    m_videoInfo = *video;
    m_gameView->setBackgroundColor(UIColor::colorWithWhite_alpha(1, 0.9));
    setImageWithURL_placeholderImage(*m_videoImageView, trimString(m_videoInfo->picUrl).value_or(""), UIImage::imageNamed("placeholder-mid"));
    m_gameName->setText(m_videoInfo->gameName);
    m_audienceCount->setText(Utility::subscribeCountStringWithCount(m_videoInfo->playedTimes));
    getImageView();
    setNeedsLayout();
}

void CollectGridCell::getImageView()
{
    if (!m_videoInfo)
        return;
    m_titleLabel->setText(m_videoInfo->title);
    m_titleLabel->setTextColor(UIColor::colorWithRed_green_blue_alpha(72.0 / 255, 66.0 / 255, 60.0 / 255, 1));
    // Outside edit mode the choice rests on the formatted text: a duration that formats as "00:00"
    // gets the replay badge.
    if (m_isEditor)
        m_imageName = m_isSelected ? "editor-select" : "editor";
    else
        m_imageName = Utility::videoTimeStringWithTime(m_videoInfo->lastPlayDuration()) == "00:00" ? "history-replay" : "history-play";
    m_playButton->setImage(UIImage::imageNamed(m_imageName));
}

// Outside edit mode only the flag changes; the tick appears once setIsEditor redraws the badge.
void CollectGridCell::setIsSelected(bool selected)
{
    m_isSelected = selected;
    if (!m_isEditor)
        return;
    m_imageName = selected ? "editor-select" : "editor";
    m_playButton->setImage(UIImage::imageNamed(m_imageName));
}

void CollectGridCell::setIsEditor(bool editor)
{
    m_isEditor = editor;
    getImageView();
}

void CollectGridCell::handleTap(UIView&)
{
    if (!m_didTapCell)
        return;
    if (!m_isEditor) {
        if (m_videoInfo)
            m_didTapCell(m_videoInfo);
        return;
    }
    // The flag is switched first, so the handler gets the new state. It receives a bool here but a
    // shared_ptr to Video above, and must check which one the any holds.
    setIsSelected(!m_isSelected);
    m_didTapCell(m_isSelected);
}

void CollectGridCell::prepareForReuse()
{
    GridViewCell::prepareForReuse();
    m_videoInfo.reset();
    m_videoImageView->setImage(nullptr);
    // setDidTapCell has to be called again after reuse, or taps do nothing.
    m_didTapCell = nullptr;
}
