/*
 * Shows a video, a list ad or a live room in one set of views. setData keeps the type-erased item,
 * finds out which of the three it is and fills the cover, title, badges and tags to suit, fitting
 * the tags to their measured text. The kept item then serves the later events: a tap hands it to
 * the list's handler, and a history notification is compared with it before the title is updated.
 * prepareForReuse drops both item and handler, so a list has to supply them again for each use.
 */
#include "Controller/Video/VideoCell.h"

#include "Model/Video/Video.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/LiveDetail.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"

#include <algorithm>

namespace {

// Limits for measuring text only; the setters add their own padding to the result. The minimum
// keeps a tag from shrinking around a single digit or character.
constexpr CGFloat titleMaxHeight = 40;
constexpr CGFloat tagMaxWidth = 80;
constexpr CGFloat tagMinWidth = 15;
constexpr CGFloat countTagInset = 4;

std::shared_ptr<UIImage> tagBackground()
{
    // The caps keep the ends of the image unscaled, so only its middle stretches with the tag. A
    // missing image gives null and the tag is drawn without a background.
    auto image = UIImage::imageNamed("liverBackground");
    return image ? image->resizableImageWithCapInsets_resizingMode(UIEdgeInsetsMake(12, 40, 12, 40), UIImageResizingMode::Stretch)
                 : nullptr;
}

std::shared_ptr<UILabel> makeLabel(const CGRect& frame, CGFloat fontSize)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setBackgroundColor(UIColor::clearColor());
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    return label;
}

void setWidth(UIView& view, CGFloat width)
{
    CGRect frame = view.frame();
    frame.size.width = width;
    view.setFrame(frame);
}

} // namespace

VideoCell::VideoCell(const CGRect& frame)
    : GridViewCell(frame)
{
    CGFloat width = frame.size.width;
    // The 45 points below the cover are the title's. At the default height of 130 the cover is 85
    // high, the status strip starts at 63 and the title at 89.
    CGFloat coverHeight = frame.size.height - 45;
    m_videoImageView = std::make_shared<UIImageView>(CGRectMake(0, 0, width, coverHeight));
    m_videoImageView->setClipsToBounds(true);
    // The lists size the cell to half their width: the cover, the status strip and the title follow it.
    m_videoImageView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(m_videoImageView);

    m_statusView = std::make_shared<UIView>(CGRectMake(0, coverHeight - 22, width, 22));
    // Taps go through the tags to the cell's button.
    m_statusView->setUserInteractionEnabled(false);
    m_statusView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    addSubview(m_statusView);
    // The widths given to both tags are only starting values: setNameTag and setCountTag fit them
    // to the text.
    m_nameLableView = std::make_shared<UIView>(CGRectMake(4, 0, 40, 20));
    m_nameBg = std::make_shared<UIImageView>(CGRectMake(0, 0, 40, 20));
    m_nameLabel = makeLabel(CGRectMake(5, 0, 35, 20), 11);
    m_nameLabel->setTextColor(UIColor::whiteColor());
    m_nameLableView->addSubview(m_nameBg);
    m_nameLableView->addSubview(m_nameLabel);
    m_statusView->addSubview(m_nameLableView);
    m_playCountView = std::make_shared<UIView>(CGRectMake(width - 60, 0, 56, 20));
    m_playCountBg = std::make_shared<UIImageView>(CGRectMake(0, 0, 56, 20));
    m_liverView = std::make_shared<UIImageView>(CGRectMake(4, 4, 12, 12));
    m_numberLabel = makeLabel(CGRectMake(18, 0, 36, 20), 11);
    m_numberLabel->setTextColor(UIColor::whiteColor());
    m_playCountView->addSubview(m_playCountBg);
    m_playCountView->addSubview(m_liverView);
    m_playCountView->addSubview(m_numberLabel);
    m_statusView->addSubview(m_playCountView);

    m_adImageView = std::make_shared<UIImageView>(CGRectMake(0, 0, 36, 18));
    addSubview(m_adImageView);
    m_jigouView = std::make_shared<UIImageView>(CGRectMake(width - 40, 0, 40, 18));
    m_jigouView->setImage(UIImage::imageNamed("live_jigou"));
    // The flexible left margin keeps this badge against the right edge when the list widens the
    // cell.
    m_jigouView->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    addSubview(m_jigouView);

    m_titleLabel = makeLabel(CGRectMake(0, coverHeight + 4, width, 20), 13);
    m_titleLabel->setNumberOfLines(2);
    m_titleLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    addSubview(m_titleLabel);

    // No sender is named, because the cell shows different videos over its life; videoDidRead does
    // the filtering.
    m_historyObserver = NSNotificationCenter::defaultCenter().addObserver(Video::historyChangedNotification, nullptr,
        [this](const NSNotification& notification) { videoDidRead(notification.object); });
}

std::shared_ptr<VideoCell> VideoCell::loadFromXib()
{
    // No nib is read: the constructor builds all views, here with its default frame.
    return std::make_shared<VideoCell>();
}

void VideoCell::setCover(const std::string& address)
{
    // An address that trims to no value is passed on as an empty string, with the placeholder
    // still supplied.
    setImageWithURL_placeholderImage(*m_videoImageView, trimString(address).value_or(""), UIImage::imageNamed("placeholder-videos.png"));
}

void VideoCell::setTitle(const std::string& title)
{
    // The text is measured against the label's present width, so the cell needs its final size
    // before setData; a later change of width does not measure the title again. Text measured 31
    // high gives a label of 36.
    CGSize size = sizeWithFont_constrainedToSize_lineBreakMode(title, m_titleLabel->font(),
        CGSizeMake(m_titleLabel->frame().size.width, titleMaxHeight), NSLineBreakMode::ByTruncatingTail);
    CGRect frame = m_titleLabel->frame();
    frame.size.height = size.height + 5;
    m_titleLabel->setFrame(frame);
    m_titleLabel->setText(title);
}

void VideoCell::setNameTag(const std::string& name)
{
    m_nameLableView->setHidden(name.empty());
    CGSize size = sizeWithFont_constrainedToSize_lineBreakMode(name, m_nameLabel->font(),
        CGSizeMake(tagMaxWidth, m_nameLabel->frame().size.height), NSLineBreakMode::ByTruncatingTail);
    // The label starts 5 points into the tag, and another 5 stay free on the right. Text 30 wide
    // makes the tag 40 and the label 35; text 8 wide counts as 15, so the tag is 25.
    CGFloat width = std::max(size.width, tagMinWidth);
    setWidth(*m_nameLableView, width + 10);
    setWidth(*m_nameBg, width + 10);
    setWidth(*m_nameLabel, width + 5);
    m_nameBg->setImage(tagBackground());
    m_nameLabel->setText(name);
}

// `extraShift` moves a video's tag further left than a live room's.
void VideoCell::setCountTag(const std::string& icon, int64_t count, CGFloat extraShift)
{
    m_liverView->setImage(UIImage::imageNamed(icon));
    std::string text = Utility::subscribeCountStringWithCount(count);
    CGSize size = sizeWithFont_constrainedToSize_lineBreakMode(text, m_numberLabel->font(),
        CGSizeMake(tagMaxWidth, m_numberLabel->frame().size.height), NSLineBreakMode::ByTruncatingTail);
    // The label starts at 18, after the icon, and 5 points stay free on its right: text 20 wide
    // makes a tag of 43.
    CGFloat width = std::max(size.width, tagMinWidth);
    // The tag's place scales from a screen 320 wide. There, with a strip 150 wide and text 20
    // wide, a video's tag starts at 150 - 20 - 30 = 100, within the limit of 150 - 43 - 4 = 103. A
    // live room's would start at 130 and is held at 103.
    CGFloat screenWidth = UIScreen::mainScreen().bounds().size.width;
    CGRect frame = m_playCountView->frame();
    frame.size.width = width + 23;
    // Never past the cover's right edge, where the tag would be cut.
    frame.origin.x = std::min(screenWidth / 320 * 150 - width - extraShift, m_statusView->bounds().size.width - frame.size.width - countTagInset);
    m_playCountView->setFrame(frame);
    setWidth(*m_playCountBg, width + 23);
    setWidth(*m_numberLabel, width);
    m_numberLabel->setText(text);
    m_playCountBg->setImage(tagBackground());
}

void VideoCell::setData(const std::any& data)
{
    // Kept before the type is known, since taps and notifications read it later. The pointer form
    // of any_cast gives null on a mismatch instead of throwing, and it matches only the exact
    // stored type: a shared_ptr to a derived class would fit none of the branches.
    m_cellData = data;
    if (const auto* video = std::any_cast<std::shared_ptr<Video>>(&data); video && *video) {
        setCover((*video)->picUrl);
        setTitle((*video)->title);
        // Runs after setTitle because it works on the label that setTitle has just filled and
        // sized.
        Utility::updateVideoTitleWithVideo_label(**video, *m_titleLabel);
        m_adImageView->setHidden(true);
        m_statusView->setHidden(false);
        m_jigouView->setHidden(true);
        // Only videos with source 1 carry the game's name. For the others the text is cleared as
        // well as hidden, since a reused cell may still hold an earlier name.
        if ((*video)->source == 1) {
            setNameTag((*video)->gameName);
        } else {
            m_nameLableView->setHidden(true);
            m_nameLabel->setText("");
        }
        setCountTag("guankanrenshu.png", (*video)->playedTimes, 30);
        return;
    }
    if (const auto* ad = std::any_cast<std::shared_ptr<HyAd>>(&data); ad && *ad) {
        (*ad)->show();
        // An ad may come without its custom part; cover address and title are then empty.
        setCover((*ad)->custom ? (*ad)->custom->ad_url : std::string());
        setTitle((*ad)->custom ? (*ad)->custom->ad_title : std::string());
        m_adImageView->setHidden(false);
        m_adImageView->setImage(UIImage::imageNamed("live_list_ad.png"));
        m_jigouView->setHidden(true);
        // Hiding the strip takes both tags away at once, so neither needs to be hidden by itself.
        m_statusView->setHidden(true);
        return;
    }
    if (const auto* live = std::any_cast<std::shared_ptr<LiveDetail>>(&data); live && *live) {
        setCover((*live)->normalImg);
        setTitle((*live)->liveTitle);
        // The read state comes from the database at each fill, so a room opened earlier is grey
        // again when it scrolls back into view.
        bool read = DatabaseManager::sharedDatabaseManager()->liveHasReaded((*live)->ID);
        m_titleLabel->setTextColor(colorWithHex(read ? readTitleColor : normalTitleColor));
        m_adImageView->setHidden(false);
        // The view that marks an ad doubles here as the mark of a live room; only the image
        // differs.
        m_adImageView->setImage(UIImage::imageNamed("live_playing"));
        m_jigouView->setHidden((*live)->liveType != 1);
        setNameTag((*live)->userName);
        setCountTag("liver.png", (*live)->viewSum, 0);
    }
}

void VideoCell::handleTap(UIView&)
{
    // Without a handler the tap opens nothing, so the room is not marked as read either.
    if (!m_didTapCell)
        return;
    // A copy, because the handler may cause this cell to be refilled or reused, which changes
    // m_cellData. The copy also keeps the tapped room alive until its id is stored.
    std::any item = m_cellData;
    m_didTapCell(item);
    if (const auto* live = std::any_cast<std::shared_ptr<LiveDetail>>(&item); live && *live) {
        DatabaseManager::sharedDatabaseManager()->setLiveReadedWithLiveId((*live)->ID);
        m_titleLabel->setTextColor(colorWithHex(readTitleColor));
    }
}

void VideoCell::prepareForReuse()
{
    GridViewCell::prepareForReuse();
    // Clearing the handler keeps a tap from reaching the previous user of the cell, and clearing
    // the item makes videoDidRead ignore notifications until the next setData. Title and tags keep
    // their old content until then.
    m_didTapCell = nullptr;
    m_videoImageView->setImage(nullptr);
    m_cellData.reset();
}

void VideoCell::videoDidRead(const void* object)
{
    // Gives null for an ad, a live room or an emptied cell, all of which ignore the notification.
    const auto* shown = std::any_cast<std::shared_ptr<Video>>(&m_cellData);
    if (!object || !shown || !*shown)
        return;
    // Only videos post this notification.
    if (static_cast<const Video*>(object)->videoID == (*shown)->videoID)
        Utility::updateVideoTitleWithVideo_label(**shown, *m_titleLabel);
}
