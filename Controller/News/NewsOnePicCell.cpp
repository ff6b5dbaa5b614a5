/*
 * Builds and fills a table row with a picture at the left, a title of up to two lines beside it
 * and a bottom line of badges, icon and small label. The constructor creates the subviews once,
 * layoutSubviews places them by fixed distances from the row's width, and loadDataWithModel_isRead
 * exchanges the content for another news item. Choosing the picture is a static step that works on
 * the views passed to it, so it needs no row of this class. Title and badges are left to
 * NewsRowStyle.
 */
#include "Controller/News/NewsOnePicCell.h"

#include "Controller/News/NewsRowStyle.h"
#include "UIHelper/FitSizeImageView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// The picture starts 5 points from the top and ends at 65, so a lower row would let it run over
// the bottom edge.
constexpr CGFloat kPictureWidth = 90;
constexpr CGFloat kPictureHeight = 60;
constexpr CGFloat kMargin = 10;
constexpr CGFloat kBadgeWidth = 26;
constexpr CGFloat kBadgeHeight = 13;

// Calling front() on an empty array is undefined, so an empty one gives an empty string.
std::string firstText(const Array& values)
{
    return values.empty() ? std::string() : values.front().stringValue();
}

} // namespace

NewsOnePicCell::NewsOnePicCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_titleLabel(std::make_shared<UILabel>())
    , m_timeIconView(std::make_shared<UIImageView>(UIImage::imageNamed("news_comment_icon")))
    , m_timeLabel(std::make_shared<UILabel>())
    , m_showImageView(std::make_shared<FitSizeImageView>())
    , m_palayImageView(std::make_shared<UIImageView>(UIImage::imageNamed("news_video_play")))
    , m_topicView(std::make_shared<UIImageView>())
    , m_subTopicView(std::make_shared<UIImageView>())
    , m_spLine(std::make_shared<UIView>())
{
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_titleLabel->setNumberOfLines(2);
    m_timeLabel->setFont(UIFont::systemFontOfSize(11));
    m_timeLabel->setTextColor(colorWithHex("#797979"));
    m_showImageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Aspect fill enlarges the picture beyond its frame when the proportions differ; without
    // clipping it would cover the title.
    m_showImageView->setClipsToBounds(true);
    m_spLine->setBackgroundColor(colorWithHex("#e5e5e5"));
    // Later subviews are drawn over earlier ones, so the picture has to come before its play mark.
    // The element type is spelled out because the members have different pointer types.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_showImageView, m_palayImageView, m_titleLabel, m_topicView,
             m_subTopicView, m_timeIconView, m_timeLabel, m_spLine })
        contentView()->addSubview(view);
}

void NewsOnePicCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    CGFloat textLeft = kMargin * 2 + kPictureWidth;
    // In a row 320 wide the text starts at 110 and is 200 wide, which leaves a margin of 10 at the
    // right.
    CGFloat textWidth = bounds.size.width - textLeft - kMargin;
    m_showImageView->setFrame(CGRectMake(kMargin, 5, kPictureWidth, kPictureHeight));
    m_palayImageView->setFrame(CGRectMake(kMargin + (kPictureWidth - 24) / 2, 5 + (kPictureHeight - 24) / 2, 24, 24));
    m_titleLabel->setFrame(CGRectMake(textLeft, 5, textWidth, 38));
    // Lines the badges up with the picture's lower edge: 5 + 60 - 13 = 52, ending at 65.
    CGFloat badgeTop = 5 + kPictureHeight - kBadgeHeight;
    m_topicView->setFrame(CGRectMake(textLeft, badgeTop, kBadgeWidth, kBadgeHeight));
    m_subTopicView->setFrame(CGRectMake(textLeft + kBadgeWidth + 4, badgeTop, kBadgeWidth, kBadgeHeight));
    m_timeLabel->setFrame(CGRectMake(bounds.size.width - kMargin - 40, badgeTop - 1, 40, 15));
    m_timeIconView->setFrame(CGRectMake(bounds.size.width - kMargin - 40 - 14, badgeTop + 1, 12, 11));
    m_spLine->setFrame(CGRectMake(kMargin, bounds.size.height - 0.5, bounds.size.width - kMargin * 2, 0.5));
}

void NewsOnePicCell::loadDataWithModel_isRead(const NewsDetail& news, bool)
{
    // Rows are reused and the icon is open to outside code through its getter, so it may arrive
    // here hidden.
    m_timeIconView->setHidden(false);
    NewsRowStyle::setTitle(*m_titleLabel, news);
    showPicture(*m_showImageView, *m_palayImageView, news);
    // isUsedByHeadPage is read at this point, so it must be set before the row is loaded.
    NewsRowStyle::setBadges(*m_topicView, *m_subTopicView, news, isUsedByHeadPage);
}

void NewsOnePicCell::showPicture(FitSizeImageView& picture, UIImageView& playMark, const NewsDetail& news)
{
    auto placeholder = UIImage::imageNamed("placeholder-news.png");
    // The view may have shown a video before; without this reset a topic or still picture would
    // keep the video flag.
    picture.setIsVideoImage(false);
    // Tested first, so a topic that also has video pictures still shows its big picture without
    // the play mark.
    if (news.isTopic()) {
        playMark.setHidden(true);
        setImageWithURL_placeholderImage(picture, news.bigPicUrl, placeholder);
        return;
    }
    if (!news.contentVpicArray.empty()) {
        playMark.setHidden(false);
        picture.setIsVideoImage(true);
        setImageWithURL_placeholderImage(picture, firstText(news.contentVpicArray), placeholder);
        return;
    }
    playMark.setHidden(true);
    // Falls from bigPicUrl to picUrl and then to the first content picture. If all are empty,
    // getImageURL gives nothing and an empty address is passed along with the placeholder.
    std::string address = news.bigPicUrl.empty() ? news.picUrl : news.bigPicUrl;
    if (address.empty())
        address = firstText(news.contentPicArray);
    // The full-size picture stands in when the sized one fails.
    picture.setUrlString(address);
    setImageWithURL_placeholderImage(picture, getImageURL(address).value_or(std::string()), placeholder);
}

std::optional<std::string> NewsOnePicCell::getImageURL(const std::string& address)
{
    if (address.empty())
        return std::nullopt;
    return Utility::news_photo_livePicUrlDeal_width_height(address, 140, 0);
}

void NewsOnePicCell::setHighlighted_animated(bool highlighted, bool animated)
{
    UITableViewCell::setHighlighted_animated(highlighted, animated);
    // Passes the row's state on to the play mark, which can then show its own highlighted look.
    m_palayImageView->setHighlighted(highlighted);
}
