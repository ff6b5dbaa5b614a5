/*
 * Lays out a front-page news row in fixed frames, binds it to an article and runs its game button.
 * setNews stores the article, fills the title and picture, then settles on download, subscribed,
 * subscribe or hidden for the button. The visible states go through a flag setter to showButton,
 * which narrows the title to make room, while hiding widens it again. clickDownload applies the
 * same item tests to the stored article, so a tap agrees with what was bound. The comment number
 * is not touched by setNews; the owner has to set it separately.
 */
#include "Controller/FrontPage/TodayNewsCell.h"

#include "Controller/FrontPage/FrontPageStyle.h"
#include "Controller/FrontPage/UIButton+TodayNews.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/News/NewsOnePicCell.h"
#include "Controller/Personal/SubscribePrompt.h"
#include "UIHelper/FitSizeImageView.h"
#include "UIHelper/ToastView.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Utility.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

namespace {

// A value of another type, such as a number, counts as absent, and so does an empty string.
bool isPresent(const Value& value)
{
    return value.isString() && !value.asString().empty();
}

// atoll reports no error: "12a" gives 12, and text without a leading number gives 0.
int64_t numberOf(const std::string& text)
{
    return std::atoll(text.c_str());
}

} // namespace

TodayNewsCell::TodayNewsCell()
    : TodayNewsCell(kReuseIdentifier, true)
{
}

// The body can call titleLeft() because the initializer list has already set m_withPicture.
// Without a picture, m_iconImageView and m_playImageView stay null.
TodayNewsCell::TodayNewsCell(const char* reuseIdentifier, bool withPicture)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
    , m_withPicture(withPicture)
    , m_commentMark(std::make_shared<UIImageView>(UIImage::imageNamed("news_time")))
    , m_commentLabel(std::make_shared<UILabel>())
    , m_nameLabel(std::make_shared<UILabel>())
    , m_orBtn(UIButton::buttonWithType(UIButtonType::Custom))
{
    double w = frontPageWidth();
    double left = titleLeft();
    if (withPicture) {
        m_iconImageView = std::make_shared<FitSizeImageView>();
        m_iconImageView->setFrame(CGRectMake(7, 9, 70, 50));
        m_iconImageView->setImage(UIImage::imageNamed("placeholder-big"));
        m_playImageView = std::make_shared<UIImageView>(UIImage::imageNamed("news_play_button"));
        m_playImageView->setHighlightedImage(UIImage::imageNamed("news_play_button_height"));
        // Centres the mark on the picture: 27 + 15 equals 7 + 35 across, and 18.5 + 15.5 equals 9
        // + 25 down.
        m_playImageView->setFrame(CGRectMake(27, 18.5, 30, 31));
        contentView()->addSubview(m_iconImageView);
        contentView()->addSubview(m_playImageView);
    }
    m_nameLabel->setFrame(CGRectMake(left, withPicture ? 7 : 5, w - left - 14, 42));
    m_nameLabel->setNumberOfLines(0);
    m_nameLabel->setBackgroundColor(UIColor::clearColor());
    m_nameLabel->setTextColor(frontPageRGB(43, 43, 43));
    m_nameLabel->setFont(UIFont::systemFontOfSize(15));
    m_commentMark->setFrame(CGRectMake(left, 50, 14, 12));
    m_commentMark->setHidden(true);
    // The left offset cancels out, so the label ends at w - 60 in both row variants, clear of the
    // button at w - 53.
    m_commentLabel->setFrame(CGRectMake(left + 17, 50, w - left - 77, 13));
    m_commentLabel->setBackgroundColor(UIColor::clearColor());
    m_commentLabel->setTextColor(frontPageRGB(121, 121, 121));
    m_commentLabel->setFont(UIFont::systemFontOfSize(9));
    m_orBtn->setFrame(CGRectMake(w - 53, 10, 46, 51));
    m_orBtn->setHidden(true);
    setBasicStyleButton(*m_orBtn);
    m_orBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { clickDownload(); }, UIControlEventTouchUpInside);
    auto separator = std::make_shared<UIImageView>(UIImage::imageNamed("line_news_today.jpg"));
    separator->setFrame(CGRectMake(0, 70, w, 1));
    contentView()->addSubview(m_nameLabel);
    contentView()->addSubview(m_commentMark);
    contentView()->addSubview(m_commentLabel);
    contentView()->addSubview(m_orBtn);
    contentView()->addSubview(separator);
}

double TodayNewsCell::titleLeft() const
{
    return m_withPicture ? 90 : 14;
}

bool TodayNewsCell::isDownloadItem() const
{
    return m_news && isPresent(m_news->gameLoadInfo["storeUrl"]);
}

// A store URL takes precedence, so an item is never both kinds. The count is tested only for being
// empty: a gameSubCount of "0" still makes the item subscribable.
bool TodayNewsCell::isSubscribeItem() const
{
    return m_news && !isDownloadItem() && !m_news->gameSubCount.empty() && !m_news->gameCode.empty();
}

void TodayNewsCell::setNews(const std::shared_ptr<NewsDetail>& news)
{
    m_news = news;
    // Null drops the old article, so later taps do nothing, but the views keep what they showed.
    if (!news)
        return;
    m_nameLabel->setText(news->isTopic() ? news->topicName : news->title);
    bool read = DatabaseManager::sharedDatabaseManager()->newsHasReaded(news->newsId);
    m_nameLabel->setTextColor(read ? frontPageRGB(121, 121, 121) : frontPageRGB(43, 43, 43));
    if (m_withPicture)
        NewsOnePicCell::showPicture(*m_iconImageView, *m_playImageView, *news);
    // With games switched off, binding does not touch the button, which the constructor hid.
    if (Config::enableGame()) {
        // A reused row can still hold the disabled, selected button of a subscribed game, and the
        // hiding branch below would not reset it.
        m_orBtn->setEnabled(true);
        m_orBtn->setSelected(false);
        // The order matters: a subscribed game also passes isSubscribeItem(), so the stored
        // subscription has to be asked for before the plain subscribe branch.
        if (isDownloadItem())
            setIsDownload(true);
        else if (isSubscribeItem() && DatabaseManager::sharedDatabaseManager()->gameSubscribeState(numberOf(news->gameCode)))
            setIsSubscribeSucess(true);
        else if (isSubscribeItem())
            setIsSubscribe(true);
        else
            btnHideen(true);
    }
    setNeedsLayout();
}

void TodayNewsCell::showCommentCount(int count)
{
    m_commentLabel->setText(count != 0 ? std::to_string(count) : std::string());
    m_commentMark->setHidden(count == 0);
}

// Common end of the three state setters. Selected is the opposite of enabled, so the subscribed
// state, passed as not enabled, cannot be tapped a second time.
void TodayNewsCell::showButton(int style, const std::string& title, const std::string& count, bool enabled)
{
    m_orBtn->setHidden(false);
    m_orBtn->setEnabled(enabled);
    m_orBtn->setSelected(!enabled);
    setIfSubscibeStyle_withTitle_withNum(*m_orBtn, style, title, count);
    changeLabelFrame();
}

// The flag is stored even without an article; the button changes only when there is one to take
// the count from. The two subscribe setters work the same way.
void TodayNewsCell::setIsDownload(bool isDownload)
{
    m_isDownload = isDownload;
    if (!isDownload || !m_news)
        return;
    showButton(TodayNewsButtonDownload, "下载游戏", Utility::subscribeCountStringWithCount(m_news->gameLoadInfo["downloadCount"].longValue()),
        true);
}

void TodayNewsCell::setIsSubscribe(bool isSubscribe)
{
    m_isSubscribe = isSubscribe;
    if (!isSubscribe || !m_news)
        return;
    showButton(TodayNewsButtonSubscribe, "订阅游戏", Utility::subscribeCountStringWithCount(numberOf(m_news->gameSubCount)), true);
}

void TodayNewsCell::setIsSubscribeSucess(bool isSubscribeSucess)
{
    m_isSubscribeSucess = isSubscribeSucess;
    if (!isSubscribeSucess || !m_news)
        return;
    showButton(TodayNewsButtonSubscribed, "  已  订阅", Utility::subscribeCountStringWithCount(numberOf(m_news->gameSubCount)), false);
}

// False does nothing, since the button comes back only through showButton. The restored width is
// the constructor's: a picture row 320 points wide gets 320 - 90 - 14 = 216.
void TodayNewsCell::btnHideen(bool hidden)
{
    if (!hidden)
        return;
    m_orBtn->setHidden(true);
    CGRect frame = m_nameLabel->frame();
    frame.size.width = frontPageWidth() - titleLeft() - 14;
    m_nameLabel->setFrame(frame);
}

void TodayNewsCell::changeLabelFrame()
{
    CGRect frame = m_nameLabel->frame();
    // Leaves 7 points before the button: at a width of 320 and a left of 90 the title is 170 wide
    // and ends at 260, and the button starts at 267.
    frame.size.width = frontPageWidth() - titleLeft() - 60;
    m_nameLabel->setFrame(frame);
}

void TodayNewsCell::clickDownload()
{
    if (!m_news)
        return;
    if (isDownloadItem()) {
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(m_news->gameLoadInfo["storeUrl"].asString());
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(m_news->gameCode, m_news->gameName, true, "头条/今日要闻");
        return;
    }
    if (!isSubscribeItem())
        return;
    // The subscription is stored before anything else happens. If that fails, the button keeps
    // offering it and nothing is reported.
    bool subscribed = DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(m_news->gameName,
        m_news->gameLogoPic, numberOf(m_news->gameCode), m_news->gameType, true);
    if (!subscribed) {
        ToastView::showMessage("订阅失败!");
        return;
    }
    // The button shows the article's own gameSubCount again, so the number does not rise with this
    // subscription.
    setIsSubscribeSucess(true);
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(m_news->gameCode, m_news->gameName, true,
        "头条/今日要闻");
    SubscribePrompt::showSubscribePrompt();
}
