/*
 * Shows a list of games as a carousel of posters in the table header, with the details of the
 * front game in the table's single row. A successful answer fills the list, builds the carousel
 * once and makes the first game current; turning the carousel picks another. Both paths go through
 * updateData, which writes the texts and sizes the shared body view, and then reload the table,
 * whose row height is read from that view. The buttons, the carousel tap and the detail screen
 * work on the current game, which is empty before the first answer and after a failed or empty
 * one.
 */
#include "Controller/Game/GameGradeViewController.h"

#include "Controller/Game/GameGradePhotoView.h"
#include "Controller/Game/GameGradeTableViewCell.h"
#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/RotaryCarousel.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Game/QGGameDetailList.h"
#include "Protocol/QGGame/QGDownloadHitRequest.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Category/UIImage+Vcode.h"
#include "foundation/ToastPresenter.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/OperationLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kGradeFailedTip = "加载失败，点击这里重新试试";
constexpr const char* kGradeEmptyTip = "内容暂时为空，敬请期待～";
constexpr CGFloat kBannerTop = 21;
constexpr CGFloat kBannerWidth = 320;
constexpr CGFloat kBannerDeceleration = 0.85;
constexpr CGFloat kPosterSpacing = 1.3;
constexpr CGFloat kIntroWidth = 270;

CGFloat gradeScreenWidth()
{
    return UIScreen::mainScreen().bounds().size.width;
}

std::shared_ptr<UILabel> makeLabel(const CGRect& frame, CGFloat size, const UIColor& color)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(color);
    return label;
}

// Makes a button that starts disabled; setButtonsEnabled turns it on once there is a game to act
// on.
std::shared_ptr<UIButton> makeButton(const CGRect& frame, const char* title, const char* color)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle_forState(std::string(title), UIControlStateNormal);
    button->setCornerRadius(2);
    button->setClipsToBounds(true);
    button->setEnabled(false);
    // A picture of a single point is enough, as a background image is stretched to the button's
    // size. A colour text that can't be read falls back to grey.
    button->setBackgroundImage_forState(imageWithColor_andSize(colorWithHexString(color).value_or(UIColor::grayColor()), CGSizeMake(1, 1)),
        UIControlStateNormal);
    return button;
}

} // namespace

GameGradeViewController::GameGradeViewController()
    : BaseUIViewController("GameGradeViewController")
    , m_gameArray(std::make_shared<QGGameDetailList>())
{
}

// Takes the screen off its request, so that an answer arriving later finds no delegate.
GameGradeViewController::~GameGradeViewController()
{
    if (m_gameListRequest)
        m_gameListRequest->delegate.reset();
}

// Gives megabytes with one decimal: 52428800 bytes become "50.0M". Anything below 0.1 megabytes,
// zero and negative sizes included, reads "未知", so "0.0M" never appears.
std::string GameGradeViewController::sizeText(int64_t bytes)
{
    double megabytes = static_cast<double>(bytes) / 1024 / 1024;
    if (megabytes < 0.1)
        return "未知";
    char text[64];
    std::snprintf(text, sizeof text, "%.1fM", megabytes);
    return text;
}

// Measures the text as the introduction label will draw it. The font size 13 and the width
// kIntroWidth must match that label in buildViews, or the row would cut the text off or leave a
// gap. Empty text takes no height.
CGFloat GameGradeViewController::cellHeightWithContent(const std::string& text)
{
    if (text.empty())
        return 0;
    return sizeWithFont_constrainedToSize_lineBreakMode(text, UIFont::systemFontOfSize(13), CGSizeMake(kIntroWidth, 100000),
        NSLineBreakMode::ByWordWrapping)
        .height;
}

// A link counts as a game unless its "type" parameter is "2"; a link that urlParse can't take
// apart counts as a game too. The result only marks the download report.
bool GameGradeViewController::isGameLink(const std::string& packageURL)
{
    auto query = urlParse(packageURL);
    return !query || (*query)["type"].stringValue() != "2";
}

void GameGradeViewController::loadView()
{
    m_gameTable = std::make_shared<PullTableView>(UIScreen::mainScreen().bounds());
    m_gameTable->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    setView(m_gameTable);
    // Builds the header and body views here, but attaches neither to the table: the header waits
    // for an answer with games, the body for its cell.
    buildViews();
}

void GameGradeViewController::buildViews()
{
    CGFloat width = gradeScreenWidth();
    // The height is 21 + 214 + 36 = 271: the space above the posters, the posters, and a strip for
    // the position labels, which start 8 below the posters.
    m_headView = std::make_shared<UIView>(CGRectMake(0, 0, width, kBannerTop + GameGradePhotoView::kHeight + 36));
    m_leftLabel = makeLabel(CGRectMake(0, kBannerTop + GameGradePhotoView::kHeight + 8, width / 2, 20), 16, colorWithHexString("ff9308").value_or(UIColor::orangeColor()));
    // The left label ends and the right one begins at the middle of the screen, so "3" and "/10"
    // read as one "3/10" there.
    m_leftLabel->setTextAlignment(NSTextAlignment::Right);
    m_rightLabel = makeLabel(CGRectMake(width / 2, kBannerTop + GameGradePhotoView::kHeight + 8, width / 2, 20), 16, UIColor::grayColor());
    m_headView->addSubview(m_leftLabel);
    m_headView->addSubview(m_rightLabel);

    // The height of 140 is that of a body without an introduction; updateData adds the height of
    // the text to the same number.
    m_bodyView = std::make_shared<UIView>(CGRectMake(0, 0, width, 140));
    UIColor dark = UIColor::colorWithWhite_alpha(0.2, 1);
    UIColor light = UIColor::colorWithWhite_alpha(0.5, 1);
    m_gameNameLabel = makeLabel(CGRectMake(25, 10, width - 50, 20), 17, dark);
    m_scoreLabel = makeLabel(CGRectMake(25, 36, 80, 16), 13, colorWithHexString("ff9308").value_or(UIColor::orangeColor()));
    m_gameTypeLabel = makeLabel(CGRectMake(110, 36, 90, 16), 13, light);
    m_gameSizeLabel = makeLabel(CGRectMake(205, 36, 90, 16), 13, light);
    m_gameIntroLabel = makeLabel(CGRectMake(25, 62, kIntroWidth, 0), 13, light);
    // Zero lines means no limit, so the label wraps as far as its height allows.
    m_gameIntroLabel->setNumberOfLines(0);
    // The top of 0 is provisional for both buttons; updateData moves them below the introduction.
    m_commBtn = makeButton(CGRectMake(25, 0, 130, 32), "评论", "ff9308");
    m_downBtn = makeButton(CGRectMake(width - 155, 0, 130, 32), "下载", "52ca8d");
    // The handler's name does not tell the buttons apart at once: goGameComment opens the detail
    // screen at its comment input, while goGameDetail, on the download button, opens the App Store
    // sheet.
    m_commBtn->addTarget_action_forControlEvents(this, whileAlive(&GameGradeViewController::goGameComment), UIControlEventTouchUpInside);
    m_downBtn->addTarget_action_forControlEvents(this, whileAlive(&GameGradeViewController::goGameDetail), UIControlEventTouchUpInside);
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_gameNameLabel, m_scoreLabel, m_gameTypeLabel, m_gameSizeLabel, m_gameIntroLabel,
             m_commBtn, m_downBtn })
        m_bodyView->addSubview(view);
}

void GameGradeViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = sharedController();
    // The three roles are set before the reload and before startRefreshing, whose load goes
    // through the pull delegate.
    m_gameTable->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
    m_gameTable->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(self));
    m_gameTable->setPullDelegate(std::dynamic_pointer_cast<PullTableViewDelegate>(self));
    GameNavigationItems::setBackItem(*this, whileAlive(&GameGradeViewController::navigationBackItemPressed));
    GameNavigationItems::setSearchItem(*this, whileAlive(&GameGradeViewController::searchAction));
    // With both pull views hidden the user gets no refresh gesture on show; loads come from
    // viewDidLoad and from a tap on the page after a failure.
    m_gameTable->setRefreshViewHidden(true);
    m_gameTable->setLoadMoreViewHidden(true);
    m_gameTable->reloadData();
    m_gameTable->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_gameTable->startRefreshing();
}

void GameGradeViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    setTitle(m_navTitle);
    DataReporter::trackEventPageStartWithPageName(kDescription);
}

void GameGradeViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kDescription);
}

void GameGradeViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // The request is created once and kept, because the result callbacks accept an answer only
    // from this very object.
    if (!m_gameListRequest)
        m_gameListRequest = std::make_shared<QGGameListRequest>(std::dynamic_pointer_cast<RequestDelegate>(sharedController()));
    m_gameListRequest->queryGameGrade();
}

bool GameGradeViewController::tapPageToRefreshWhenTableIsEmpty()
{
    // After a failure a tap loads again; an empty list that arrived properly offers no retry.
    return m_gameTable->requestFailed();
}

std::string GameGradeViewController::tipMessage()
{
    return m_gameTable->requestFailed() ? kGradeFailedTip : kGradeEmptyTip;
}

bool GameGradeViewController::respondsToSelector(std::string_view selector) const
{
    // Lists the optional delegate methods implemented here, for callers that ask before they call.
    // It has to grow with any such method added.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage";
}

void GameGradeViewController::setButtonsEnabled(bool enabled)
{
    m_commBtn->setEnabled(enabled);
    m_downBtn->setEnabled(enabled);
}

// Runs once, at the first answer with games, when the list the carousel asks its delegate about is
// already filled. On a screen 375 wide the left edge is (375 - 320) / 2 = 27.5.
void GameGradeViewController::makeBanner()
{
    // The carousel keeps its poster size; on a wider screen it stands centred.
    m_banner = std::make_shared<RotaryCarousel>(CGRectMake((gradeScreenWidth() - kBannerWidth) / 2, kBannerTop, kBannerWidth, GameGradePhotoView::kHeight));
    m_banner->setDecelerationRate(kBannerDeceleration);
    m_banner->setDelegate(std::dynamic_pointer_cast<RotaryCarouselDelegate>(sharedController()));
    m_headView->addSubview(m_banner);
}

// Zero stands for the first poster and also for a carousel not built yet.
long GameGradeViewController::currentItemIndex() const
{
    return m_banner ? m_banner->currentItemIndex() : 0;
}

long GameGradeViewController::numberOfItemsInCarousel(RotaryCarousel&)
{
    return static_cast<long>(m_gameArray->count());
}

// Fills a recycled poster, or a new one if none of the right type is offered. The index must be
// below the count that numberOfItemsInCarousel returned, as the game is used directly.
std::shared_ptr<UIView> GameGradeViewController::carousel_viewForItemAtIndex_reusingView(RotaryCarousel&, long index, const std::shared_ptr<UIView>& reusingView)
{
    auto poster = std::dynamic_pointer_cast<GameGradePhotoView>(reusingView);
    if (!poster)
        poster = std::make_shared<GameGradePhotoView>();
    auto game = m_gameArray->objectAtIndex<QGGameDetail>(static_cast<size_t>(index));
    setImageWithURL_placeholderImage(*poster->imageView(), game->posterImg, UIImage::imageNamed("game_grade_placeholder"));
    // The badge needs both the configuration switch and the game's own mark of 1. It is set in
    // either case, so a recycled poster doesn't keep the badge of its former game.
    poster->giftLabel()->setHidden(!(Config::enableQita() && game->isExistGift == 1));
    return poster;
}

// Changes three options of the carousel and hands back the given default for the others. Zero for
// Wrap stops it at both ends, so the last poster is not followed by the first. Spacing scales the
// default: 1 becomes 1.3.
CGFloat GameGradeViewController::carousel_valueForOption_withDefault(RotaryCarousel&, Option option, CGFloat value)
{
    switch (option) {
    case Option::Wrap:
        return 0;
    case Option::VisibleItems:
        return 3;
    case Option::Spacing:
        return value * kPosterSpacing;
    }
    return value;
}

void GameGradeViewController::carouselCurrentItemIndexDidChange(RotaryCarousel& carousel)
{
    long index = carousel.currentItemIndex();
    // The carousel can report an index that fits no game, for instance while the list is empty;
    // the current game then stays as it was.
    if (index < 0 || static_cast<size_t>(index) >= m_gameArray->count())
        return;
    m_leftLabel->setText(std::to_string(index + 1));
    // The order matters: the current game is chosen first, updateData then resizes the body view
    // for it, and the reload reads the new row height from that view.
    m_currGame = m_gameArray->objectAtIndex<QGGameDetail>(static_cast<size_t>(index));
    updateData(m_currGame);
    m_gameTable->reloadData();
}

void GameGradeViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // An answer of any other request is ignored.
    if (&request != m_gameListRequest.get())
        return;
    // The new list replaces the old one, and the game objects are new as well, so the current game
    // is chosen again below.
    m_gameArray->array.clear();
    for (const Value& element : result.value.asArray()) {
        auto game = std::make_shared<QGGameDetail>();
        game->setAttributesWithDictionary(element);
        m_gameArray->addObject(game);
    }
    // An empty answer is a success too: it clears the current game, disables the buttons and takes
    // the header away, which leaves the table empty with its tip.
    bool filled = m_gameArray->count() > 0;
    m_currGame = filled ? m_gameArray->objectAtIndex<QGGameDetail>(0) : nullptr;
    setButtonsEnabled(filled);
    if (filled) {
        m_leftLabel->setText("1");
        // Later answers keep the carousel and only reload it.
        if (!m_banner)
            makeBanner();
        m_gameTable->setTableHeaderView(m_headView);
    } else {
        m_gameTable->setTableHeaderView(nullptr);
    }
    // Comes after the list is final, since the carousel asks for its count and posters again. It
    // then returns to the first poster, which matches the "1" and the current game set above.
    if (m_banner) {
        m_banner->reloadData();
        m_banner->scrollToItemAtIndex(0, true);
    }
    // Must come before the table's reload, because the row height is that of the body view.
    // Without a game it changes nothing.
    updateData(m_currGame);
    m_gameTable->setRequestFailed(false);
    m_gameTable->reloadData();
    m_gameTable->stopRefreshing();
    m_rightLabel->setText("/" + std::to_string(m_gameArray->count()));
}

void GameGradeViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (&request != m_gameListRequest.get())
        return;
    m_rightLabel->setText("/0");
    m_gameArray->array.clear();
    // Dropping the current game as well keeps a tap from acting on a game that is no longer
    // listed.
    m_currGame.reset();
    m_gameTable->reloadData();
    m_gameTable->setRequestFailed(true);
    m_gameTable->stopRefreshingUnRefreshDate();
    // Follows the failure mark, which tipMessage reads to choose between the two tips.
    m_gameTable->refreshTable();
    setButtonsEnabled(false);
}

// Lays out the body view for one game and writes its texts. An introduction 48 high makes the body
// 48 + 140 = 188 high; the label takes 53 from its top at 62 down to 115, and the buttons stand
// from 188 - 44 = 144 to 176, which leaves 12 below them. The heights are computed from fixed
// numbers and not from the previous frame, so repeated calls give the same layout.
void GameGradeViewController::updateData(const std::shared_ptr<QGGameDetail>& game)
{
    if (!game)
        return;
    CGFloat introHeight = cellHeightWithContent(game->gameIntro);
    CGRect body = m_bodyView->frame();
    body.size.height = introHeight + 140;
    m_bodyView->setFrame(body);
    CGRect intro = m_gameIntroLabel->frame();
    // The extra 5 gives the label a little more than the measured height, so rounding doesn't cut
    // the last line.
    intro.size.height = introHeight + 5;
    m_gameIntroLabel->setFrame(intro);
    for (const auto& button : { m_commBtn, m_downBtn }) {
        CGRect frame = button->frame();
        frame.origin.y = body.size.height - 44;
        button->setFrame(frame);
    }
    m_gameNameLabel->setText(game->gameName);
    m_gameSizeLabel->setText(sizeText(game->gameSize));
    m_gameTypeLabel->setText(game->gameType);
    m_gameIntroLabel->setText(game->gameIntro);
    m_scoreLabel->setText(game->gameScore);
}

long GameGradeViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    // One row holds the details of the front game, however many games there are; no games means no
    // row, and the table counts as empty.
    return m_gameArray->count() > 0 ? 1 : 0;
}

CGFloat GameGradeViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    // Relies on updateData having run for the current game before the reload.
    return m_gameArray->count() > 0 ? m_bodyView->frame().size.height : 0;
}

std::shared_ptr<UITableViewCell> GameGradeViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath&)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(GameGradeTableViewCell::kReuseIdentifier);
    if (!cell)
        cell = GameGradeTableViewCell::loadFromXib();
    // There is one body view for the screen. Adding it to a cell takes it out of the one it was
    // in, so a replaced cell doesn't keep a second copy.
    cell->contentView()->addSubview(m_bodyView);
    if (m_gameArray->count() > 0)
        updateData(m_currGame);
    return cell;
}

void GameGradeViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, false);
}

// Opens the detail screen of the current game with the given start section. Without a game or a
// navigation controller it does nothing.
void GameGradeViewController::pushDetail(long initialType)
{
    if (auto* navigation = navigationController(); navigation && m_currGame)
        navigation->pushViewController_animated(QGGameDetailViewController::make(m_currGame->gameID, initialType), true);
}

void GameGradeViewController::carousel_didSelectItemAtIndex(RotaryCarousel&, long index)
{
    // Only the poster of the current game opens its screen. The games are compared as objects, so
    // a tap on a poster at the side ends here.
    if (!m_currGame || index < 0 || static_cast<size_t>(index) >= m_gameArray->count()
        || m_gameArray->objectAtIndex<QGGameDetail>(static_cast<size_t>(index)) != m_currGame)
        return;
    // The reported position counts from 1, as the label under the posters does.
    DataReporter::trackEvenTOP10WithPageName_wihtPositon(kDescription, std::to_string(index + 1));
    pushDetail(QGGameDetailViewController::kInformation);
}

void GameGradeViewController::goGameComment(UIControl&)
{
    DataReporter::trackEventCommentWithPageName(kDescription);
    pushDetail(QGGameDetailViewController::kCommentInput);
}

void GameGradeViewController::goGameDetail(UIControl&)
{
    // A game without a package link gets a message instead of the sheet, and nothing is reported
    // for it.
    if (!m_currGame || m_currGame->packageURL.empty()) {
        ToastPresenter::showMessage("暂时获取不到下载信息");
        return;
    }
    std::string code = std::to_string(m_currGame->gameID);
    DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(code, m_currGame->gameName,
        isGameLink(m_currGame->packageURL), "游戏/新游评分/推荐" + std::to_string(currentItemIndex()) + "位");
    // The analytics event, the hit count and the operation log are all sent before the sheet
    // opens, so they count taps on the button and not finished downloads.
    QGDownloadHitRequest::downloadCountGameCode(m_currGame->gameID);
    OperationLog::reportGameDownloadWithGamename_withGamecode(m_currGame->gameName, code);
    // The link is trimmed for the sheet, and a trim without a result passes on empty text.
    SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(trimString(m_currGame->packageURL).value_or(""));
}

void GameGradeViewController::searchAction()
{
    GameSearchScreen::open(*this, kDescription);
}
