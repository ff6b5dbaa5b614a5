/*
 * Runs a grouped table of navigation rows under a passport header, with its own bar in place of
 * the navigation bar. viewDidLoad builds the entry lists and section titles, takes apps from the
 * cache and sends the request; the table callbacks read those members, so a change shows after
 * reloadTable. The section number picks the list: 0 game, 1 information, 2 apps. Header and last
 * footer read the login state when built, which is why the login and logout handlers just reload.
 * Pictures and bar are made on appearing, and scrollViewDidScroll then moves and fades them.
 */
#include "Controller/Personal/My/MyViewController.h"

#include "Controller/Gift/MyGiftListViewController.h"
#include "Controller/Personal/ApplyCell.h"
#include "Controller/Personal/Collect/InformationCollectViewController.h"
#include "Controller/Personal/FeedBack/FeedBackViewController.h"
#include "Controller/Personal/History/HistoryViewController.h"
#include "Controller/Personal/My/ShowHelpMessage.h"
#include "Controller/Personal/My/UpdateShowNicknameView.h"
#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"
#include "Controller/Personal/PushCenter/PushCenterViewController.h"
#include "Controller/Personal/Setting/SettingViewController.h"
#include "Controller/Personal/Subscribe/SubscribeGamesViewController.h"
#include "Model/FrontPage/App.h"
#include "Model/GiftUser/QGUser.h"
#include "Model/Personal/DBUtil.h"
#include "Protocol/Personal/ProtocolGetapp.h"
#include "UIHelper/AlertView.h"
#include "UIHelper/GridViewRow.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabBarViewController.h"

#include <algorithm>
#include <any>
#include <cstdio>

namespace {

// Both the number of apps drawn in the row and the limit above which the section header gets its
// more button.
constexpr size_t kAppsInRow = 4;
const char* const kGameTitle = "游戏";
const char* const kInfoTitle = "资讯";
// Also the mark by which requestSuccessed_result finds out whether the app section is already in
// m_sectionTitles.
const char* const kAppTitle = "应用推荐";

// Sizes are given for a screen 320 wide and multiplied by screenWidth() / 320. A screen 375 wide
// gives the factor 1.171875, so a picture height of 160 becomes 187.5.
CGFloat screenWidth()
{
    return UIScreen::mainScreen().bounds().size.width;
}

UIColor sectionGrey()
{
    return UIColor::colorWithRed_green_blue_alpha(245.0 / 255, 245.0 / 255, 245.0 / 255, 1);
}

// A text that can't be parsed as a colour gives black instead of an empty optional.
UIColor hex(const char* text)
{
    return colorWithHexString(text).value_or(UIColor::blackColor());
}

bool isLoggedIn()
{
    return PassprotUserInfoManager::sharedPassprotUserInfoManager().checkUserIsLogin();
}

} // namespace

MyViewController::MyViewController()
    : BaseUIViewController("MyViewController")
{
}

MyViewController::~MyViewController() = default;

// There is no upper cap: 5 gives "5" and 120 gives "120", and the badge grows with its text. 0 and
// negative counts give no text, so no badge is built.
std::optional<std::string> MyViewController::badgeText(long count)
{
    if (count <= 0)
        return std::nullopt;
    return std::to_string(count);
}

// The first two levels are fixed; only the third varies. Entry rows put their section before their
// title there, as in "资讯" followed by "播放记录", while header buttons pass just their own name.
void MyViewController::report(const std::string& thirdName)
{
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("个人", "中心", thirdName);
}

// Does nothing without a navigation controller or with a null screen, so callers can hand over the
// result of makeScreen without testing it.
void MyViewController::push(const std::shared_ptr<UIViewController>& screen)
{
    if (auto* navigation = navigationController(); navigation && screen)
        navigation->pushViewController_animated(screen, true);
}

// Reads the switches once, from viewDidLoad, so a later change in Config doesn't alter the rows of
// a living screen. Both lists start afresh here, and a second call wouldn't double them. The
// closures hold a plain this: they are kept in members of the controller, and a copy of an entry
// must not outlive it.
void MyViewController::buildEntries()
{
    m_enableGame = Config::enableGame();
    m_enableLibao = Config::enableLibao();
    m_isLocalAdHidden = Config::isLocalAdHidden();
    // The message centre depends on no switch and has to stay first, because
    // tableView_cellForRowAtIndexPath puts the badge on row 0 of section 0.
    m_gameEntries = { { "消息中心", "push_center", [this] { openPushCenter(); } } };
    if (m_enableGame) {
        m_gameEntries.push_back({ "订阅游戏", "subscribe_game", [this] {
                                     report("游戏订阅游戏");
                                     push(std::make_shared<SubscribeGamesViewController>());
                                 } });
    }
    if (m_enableLibao)
        m_gameEntries.push_back({ "我的号箱", "number_box", [this] { openMyGifts(); } });
    // Unlike m_gameEntries, this list isn't assigned anew, so it is emptied before the rows are
    // added.
    m_infoEntries.clear();
    if (!m_isLocalAdHidden) {
        m_infoEntries.push_back({ "视频缓存", "video_cache", [this] {
                                     report("资讯视频缓存");
                                     push(RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::DownLoadViewController }));
                                 } });
    }
    m_infoEntries.push_back({ "资讯收藏", "Information_favorite", [this] {
                                 report("资讯资讯收藏");
                                 push(std::make_shared<InformationCollectViewController>());
                             } });
    m_infoEntries.push_back({ "播放记录", "play_history", [this] {
                                 report("资讯播放记录");
                                 DataReporter::trackEventMyCorrelationWithOperationName("播放记录");
                                 push(std::make_shared<HistoryViewController>());
                             } });
}

// Data comes before the table: entries, titles and cached apps are in place when the table first
// asks for its sections.
void MyViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = sharedController();
    buildEntries();
    // The position of a title is its section number, so these two must come first and in this
    // order. The app title may only follow them, as number 2.
    m_sectionTitles = { kGameTitle, kInfoTitle };
    m_appRequest = std::make_shared<ProtocolGetapp>();
    m_appRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(self);
    // Cached apps fill the row until the answer arrives. An empty cache leaves m_apps empty, and
    // the app section then waits for requestSuccessed_result.
    if (auto cached = m_appRequest->getCacheData(); cached && !cached->empty())
        m_apps = *cached;
    if (Config::enableAppDownLoad() && !m_apps.empty())
        m_sectionTitles.push_back(kAppTitle);
    // Sent while m_myTableView is still null. reloadTable tests for that, so an early answer would
    // just fill m_apps and the titles, which the table reads later.
    m_appRequest->appApplyRequest();

    // The header with the passport view and the logout footer scroll with
    // the rows: floating, they would stand over the rows passing under them.
    m_myTableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    m_myTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_myTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_myTableView->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(self));
    m_myTableView->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
    view()->addSubview(m_myTableView);
}

// Creates both background pictures on the first appearance; later calls return at once because
// m_topImageView is set. It needs m_myTableView from viewDidLoad, since one picture goes below the
// table and the other inside it.
void MyViewController::loadPictures()
{
    if (m_topImageView)
        return;
    CGFloat width = view()->bounds().size.width;
    CGFloat scale = screenWidth() / 320;
    m_topImageView = std::make_shared<UIImageView>(UIImage::imageNamed("top_backgound"));
    m_topImageView->setFrame(CGRectMake(0, 0, width, scale * 160));
    m_topImageView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // Below the table, so rows and header are drawn over the picture. It shows through only
    // because the table's background is made clear at the end of this method.
    view()->insertSubview_belowSubview(m_topImageView, m_myTableView.get());
    // Pulling down makes the top picture wider than the view and gives it a negative x, so neither
    // view may cut off what lies outside its bounds.
    view()->setClipsToBounds(false);
    m_myTableView->setClipsToBounds(false);
    m_bottomImageView = std::make_shared<UIImageView>(UIImage::imageNamed("headPage_bottom"));
    // Starts just under the visible part of the table. scrollViewDidScroll gives it its real place
    // once the content height is known.
    m_bottomImageView->setFrame(CGRectMake(0, m_myTableView->bounds().size.height, width, scale * 101));
    // Index 0 puts it behind the table's other subviews, so it doesn't cover rows or the logout
    // button.
    m_myTableView->insertSubview_atIndex(m_bottomImageView, 0);
    m_myTableView->setBackgroundColor(UIColor::clearColor());
}

// The bar, title, settings and back buttons are made once; the feedback button is replaced on each
// call, because its picture depends on Config::hasNewFeedback(). The views are added after the
// table and so lie over it.
void MyViewController::setUpNavigationView()
{
    CGFloat width = view()->bounds().size.width;
    if (!m_navigationView) {
        // Two strips, 20 high for the status bar and 44 for the bar, end at 64. Both start fully
        // transparent and get their white from scrollViewDidScroll.
        m_statusView = std::make_shared<UIView>(CGRectMake(0, 0, width, 20));
        m_statusView->setBackgroundColor(UIColor::colorWithWhite_alpha(1, 0));
        view()->addSubview(m_statusView);
        m_navigationView = std::make_shared<UIView>(CGRectMake(0, 20, width, 44));
        m_navigationView->setBackgroundColor(UIColor::colorWithWhite_alpha(1, 0));
        view()->addSubview(m_navigationView);
        auto title = Utility::navigationTitleViewWithTitleString("个人中心");
        CGRect frame = title->frame();
        // Centred by its own width: a title 80 wide in a view 320 wide starts at 120. It is added
        // to the controller's view, not to the bar, so its y of 22 counts from the top of the
        // screen's view.
        title->setFrame(CGRectMake((width - frame.size.width) / 2, 22, frame.size.width, frame.size.height));
        view()->addSubview(title);
        auto settings = UIButton::buttonWithType(UIButtonType::Custom);
        // Ends 10 short of the right edge. The feedback button further down starts at width - 74
        // and ends at width - 50, which leaves 16 between the two.
        settings->setFrame(CGRectMake(width - 34, 4, 24, 24));
        settings->setImage_forState(UIImage::imageNamed("setBtn"), UIControlStateNormal);
        settings->setImage_forState(UIImage::imageNamed("setBtnHi"), UIControlStateHighlighted);
        settings->addTarget_action_forControlEvents(this, [this](UIControl&) { openSettings(); }, UIControlEventTouchUpInside);
        m_navigationView->addSubview(settings);
        // Decided only when the bar is first made, so setIsTabBarIn has to be called before the
        // screen first appears. As a tab there is nothing to go back to.
        if (!m_isTabBarIn) {
            auto back = UIButton::buttonWithType(UIButtonType::Custom);
            back->setFrame(CGRectMake(4, 4, 24, 24));
            back->setImage_forState(UIImage::imageNamed("icon_back_normal.png"), UIControlStateNormal);
            back->setImage_forState(UIImage::imageNamed("icon_back_pressed.png"), UIControlStateHighlighted);
            back->addTarget_action_forControlEvents(this, [this](UIControl&) { this->back(); }, UIControlEventTouchUpInside);
            m_navigationView->addSubview(back);
        }
    }
    // Without this each call would stack another feedback button on the last one, and the old
    // picture could stay underneath.
    if (auto* old = m_navigationView->viewWithTag(kFeedbackButtonTag))
        old->removeFromSuperview();
    bool red = Config::hasNewFeedback();
    auto feedback = UIButton::buttonWithType(UIButtonType::Custom);
    feedback->setTag(kFeedbackButtonTag);
    feedback->setFrame(CGRectMake(width - 74, 4, 24, 24));
    feedback->setImage_forState(UIImage::imageNamed(red ? "feedBtn_red" : "feedBtn"), UIControlStateNormal);
    feedback->setImage_forState(UIImage::imageNamed(red ? "feedBtnHi_red" : "feedBtnHi"), UIControlStateHighlighted);
    feedback->addTarget_action_forControlEvents(this, [this](UIControl&) { openFeedback(); }, UIControlEventTouchUpInside);
    m_navigationView->addSubview(feedback);
}

// Swaps the navigation bar for the screen's own one and rebuilds the table, so that login state
// and badge are current on return from another screen.
void MyViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    // Comes before setUpNavigationView. The table must be transparent and the top picture in place
    // when the clear bar is laid over them.
    loadPictures();
    // viewWillDisappear shows the bar again, so this normally holds on each return and the
    // feedback picture is refreshed with it. If the bar is already hidden, the screen's own bar
    // isn't touched.
    if (auto* navigation = navigationController(); navigation && !navigation->isNavigationBarHidden()) {
        navigation->setNavigationBarHidden_animated(true, animated);
        setUpNavigationView();
        if (auto tabs = tabBarController())
            tabs->view()->setNeedsLayout();
    }
    reloadTable();
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

// Finishes what needs the screen to be showing: the gift list asked for before login, and the
// handler for user changes.
void MyViewController::viewDidAppear(bool animated)
{
    BaseUIViewController::viewDidAppear(animated);
    if (m_loginSuccessAndPushToMyGift) {
        // Cleared before the push. Otherwise coming back from the gift list would open it again.
        m_loginSuccessAndPushToMyGift = false;
        push(std::make_shared<MyGiftListViewController>());
    }
    // The manager is shared and can outlive this screen, so its handler holds a weak pointer. Once
    // the controller is gone, the lock fails and the call does nothing.
    std::weak_ptr<UIViewController> weak = sharedController();
    PassprotUserInfoManager::sharedPassprotUserInfoManager().setHandleUserInfo([weak](bool) {
        if (auto self = std::dynamic_pointer_cast<MyViewController>(weak.lock()))
            self->reloadTable();
    });
    // Repeats the step from viewWillAppear in case the navigation bar is visible again by now. If
    // it is still hidden, nothing is done twice.
    if (auto* navigation = navigationController(); navigation && !navigation->isNavigationBarHidden()) {
        navigation->setNavigationBarHidden_animated(true, animated);
        setUpNavigationView();
    }
}

// Gives the navigation bar back, since the next screen in the same navigation controller shares
// it. The hidden test keeps it from being shown twice.
void MyViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    if (auto* navigation = navigationController(); navigation && navigation->isNavigationBarHidden()) {
        navigation->setNavigationBarHidden_animated(false, animated);
        if (auto tabs = tabBarController())
            tabs->view()->setNeedsLayout();
    }
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

// Can be called before viewDidLoad has made the table; then the new data is simply read when the
// table is built.
void MyViewController::reloadTable()
{
    if (m_myTableView)
        m_myTableView->reloadData();
}

// ---- Header actions ----------------------------------------------------------

void MyViewController::loginBtnTap()
{
    if (isLoggedIn())
        return;
    report("登录");
    std::weak_ptr<UIViewController> weak = sharedController();
    PassprotUserInfoManager::sharedPassprotUserInfoManager().goToLoginViewControllerWihtcomcompletionHandler([weak](bool) {
        if (auto self = std::dynamic_pointer_cast<MyViewController>(weak.lock()))
            self->reloadTable();
    });
}

// Shows the nickname form over the whole view. After a change the reload builds a new passport
// header, whose loadUserInfo reads the new name.
void MyViewController::updateUserNickname()
{
    if (!isLoggedIn())
        return;
    auto nickname = UpdateShowNicknameView::loadFromXib(view()->bounds());
    std::weak_ptr<UIViewController> weak = sharedController();
    nickname->setUpdateNicknameHandler([weak] {
        if (auto self = std::dynamic_pointer_cast<MyViewController>(weak.lock()))
            self->reloadTable();
    });
    view()->addSubview(nickname);
    nickname->showWithBounceAnimation();
}

// Needs no handler and no reload, since the help view changes nothing that the table shows.
void MyViewController::showHelpMessage()
{
    if (!isLoggedIn())
        return;
    auto help = ShowHelpMessage::loadFromXib(view()->bounds());
    view()->addSubview(help);
    help->showWithBounceAnimation();
}

// Opens the user centre of the passport library. Name, picture or login state may have changed
// there, so the table is reloaded when it reports back.
void MyViewController::userIconPressed()
{
    if (!isLoggedIn())
        return;
    std::weak_ptr<UIViewController> weak = sharedController();
    PassprotUserInfoManager::sharedPassprotUserInfoManager().gotoZRUCUserCenterViewControllerWithComp([weak] {
        if (auto self = std::dynamic_pointer_cast<MyViewController>(weak.lock()))
            self->reloadTable();
    });
}

// Asks whether to keep the local game subscriptions and logs out after the answer. Both answers
// log out; they differ only in what happens to the stored data.
void MyViewController::logout()
{
    if (!isLoggedIn())
        return;
    auto alert = AlertView::create("是否保留本地游戏订阅数据", "", std::string("否"), std::string("是"));
    alert->setTag(kLogoutAlertTag);
    std::weak_ptr<UIViewController> weak = sharedController();
    // Clearing the user doesn't depend on this screen. If the controller is gone by the time of
    // the answer, the logout and the message still happen and only the reload is left out.
    alert->setHandleBlock([weak](AlertView&, long index) {
        // Index 0 stands for "否": the subscriptions are not to be kept and are deleted before the
        // user is cleared.
        if (index == 0)
            DatabaseManager::sharedDatabaseManager()->cleanAllSubscribeData();
        PassprotUserInfoManager::sharedPassprotUserInfoManager().clearCurrentUser();
        if (auto self = std::dynamic_pointer_cast<MyViewController>(weak.lock()))
            self->reloadTable();
        ToastPresenter::showMessage("账号注销成功");
    });
    alert->setHandleWhenDismissed(true);
    alert->show();
}

// ---- Entries -----------------------------------------------------------------

void MyViewController::openPushCenter()
{
    NSUserDefaults::standardUserDefaults()->setInteger_forKey(0, DBUtil::kNewsNumKey);
    push(std::make_shared<PushCenterViewController>());
}

// With a user the gift list opens at once. Without one, login comes first and the wish is kept in
// m_loginSuccessAndPushToMyGift.
void MyViewController::openMyGifts()
{
    report("游戏我的号箱");
    if (QGUser::userAvailable() != 0) {
        push(std::make_shared<MyGiftListViewController>());
        return;
    }
    std::weak_ptr<UIViewController> weak = sharedController();
    PassprotUserInfoManager::sharedPassprotUserInfoManager().goToLoginViewControllerWihtcomcompletionHandler([weak](bool logined) {
        auto self = std::dynamic_pointer_cast<MyViewController>(weak.lock());
        // Only a flag, no push: viewDidAppear opens the list when this screen is back in front. A
        // login that fails or is given up leaves the flag false, and nothing opens later.
        if (self && logined)
            self->m_loginSuccessAndPushToMyGift = true;
    });
}

void MyViewController::openFeedback()
{
    report("意见反馈");
    push(std::make_shared<FeedBackViewController>());
}

void MyViewController::openSettings()
{
    report("设置");
    push(std::make_shared<SettingViewController>());
}

void MyViewController::openApplyRecom()
{
    report("精选应用");
    push(RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::ApplyRecomViewController, .index = 1 }));
}

// ---- Table -------------------------------------------------------------------

bool MyViewController::showsAppRow() const
{
    return Config::enableAppDownLoad() && !m_apps.empty();
}

// 2 sections at first, 3 once the app title has been added, so the titles decide which sections
// exist.
long MyViewController::numberOfSectionsInTableView(UITableView&)
{
    return static_cast<long>(m_sectionTitles.size());
}

long MyViewController::tableView_numberOfRowsInSection(UITableView&, long section)
{
    if (section == 0)
        return static_cast<long>(m_gameEntries.size());
    if (section == 1)
        return static_cast<long>(m_infoEntries.size());
    return Config::enableAppDownLoad() ? 1 : 0;
}

// 90 for the row of app tiles, 45 for entries. A section 2 without apps to show also falls back to
// 45.
CGFloat MyViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    return indexPath.section() == 2 && showsAppRow() ? 90 : 45;
}

// The first header holds passport view and title strip: 190 on a screen 320 wide, about 222.7 on
// one 375 wide. tableView_viewForHeaderInSection computes the same height and has to agree with
// it.
CGFloat MyViewController::tableView_heightForHeaderInSection(UITableView&, long section)
{
    return section == 0 ? screenWidth() / 320 * 190 : 30;
}

// Builds the grey title strip. The title is read by index without a range test, so the caller must
// have checked the section.
std::shared_ptr<UIView> MyViewController::sectionHeader(long section, CGFloat width)
{
    CGFloat height = section == 0 ? 40 : 30;
    auto strip = std::make_shared<UIView>(CGRectMake(0, 0, width, height));
    strip->setBackgroundColor(sectionGrey());
    auto icon = std::make_shared<UIImageView>(UIImage::imageNamed("game_title_head_icon"));
    // Keeps the 7 point icon level with the title. In section 0 the label spans 10 to 30 and the
    // icon 17 to 24; elsewhere they span 0 to 20 and 7 to 14.
    icon->setFrame(CGRectMake(14, section == 0 ? 17 : 7, 7, 7));
    strip->addSubview(icon);
    auto title = std::make_shared<UILabel>(section == 0 ? CGRectMake(25, 10, width, 20) : CGRectMake(25, 0, 120, 20));
    title->setText(m_sectionTitles[static_cast<size_t>(section)]);
    title->setTextColor(hex("#383838"));
    title->setFont(UIFont::systemFontOfSize(15));
    strip->addSubview(title);
    // Only when the row can't hold them all: 4 apps give no button, 5 do.
    if (section == 2 && Config::enableAppDownLoad() && m_apps.size() > kAppsInRow) {
        auto more = UIButton::buttonWithType(UIButtonType::Custom);
        more->setFrame(CGRectMake(screenWidth() / 320 * 270, 0, 41, 19));
        more->setImage_forState(UIImage::imageNamed("moreBtn"), UIControlStateNormal);
        more->addTarget_action_forControlEvents(this, [this](UIControl&) { openApplyRecom(); }, UIControlEventTouchUpInside);
        strip->addSubview(more);
    }
    return strip;
}

std::shared_ptr<UIView> MyViewController::tableView_viewForHeaderInSection(UITableView& tableView, long section)
{
    // Guards the unchecked index in sectionHeader; a section outside the titles gets no header
    // view.
    if (section < 0 || section >= static_cast<long>(m_sectionTitles.size()))
        return nullptr;
    CGFloat width = tableView.bounds().size.width;
    if (section != 0)
        return sectionHeader(section, width);
    CGFloat height = screenWidth() / 320 * 190;
    auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, height));
    bool loggedIn = isLoggedIn();
    // Built anew for each request of the first header, with the variant of the moment. That is how
    // a reload switches between the logged-in and logged-out look. The last 40 of the height are
    // left for the title strip.
    auto passport = std::make_shared<PassportloginView>(loggedIn ? PassportloginView::Variant::LoggedIn : PassportloginView::Variant::LoggedOut,
        CGRectMake(0, 0, width, height - 40));
    passport->setDelegate(std::dynamic_pointer_cast<passportloginDelegate>(sharedController()));
    passport->loadUserInfo();
    header->addSubview(passport);
    auto strip = sectionHeader(0, width);
    strip->setFrame(CGRectMake(0, height - 40, width, 40));
    header->addSubview(strip);
    return header;
}

// Gaps between sections are 10 high, and the last footer is taller. With two sections, section 0
// gets 10 and section 1 gets 161 or 111. The difference of 50 is the logout button, 40 high, with
// its margin of 10.
CGFloat MyViewController::tableView_heightForFooterInSection(UITableView& tableView, long section)
{
    if (section + 1 < numberOfSectionsInTableView(tableView))
        return 10;
    return isLoggedIn() ? 161 : 111;
}

// Uses the same last-section test as the height method, so view and height always match.
std::shared_ptr<UIView> MyViewController::tableView_viewForFooterInSection(UITableView& tableView, long section)
{
    CGFloat width = tableView.bounds().size.width;
    CGFloat height = tableView_heightForFooterInSection(tableView, section);
    auto footer = std::make_shared<UIView>(CGRectMake(0, 0, width, height));
    if (section + 1 < numberOfSectionsInTableView(tableView)) {
        footer->setBackgroundColor(sectionGrey());
        return footer;
    }
    // Clear, so that the bottom picture behind the table shows through the last footer.
    footer->setBackgroundColor(UIColor::clearColor());
    if (!isLoggedIn())
        return footer;
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(10, 10, width - 20, 40));
    button->setCornerRadius(6);
    button->setBackgroundColor(hex("#f06239"));
    button->setTitle_forState(std::string("退出登录"), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    button->addTarget_action_forControlEvents(this, [this](UIControl&) { logout(); }, UIControlEventTouchUpInside);
    footer->addSubview(button);
    return footer;
}

// One cell holds up to four app tiles, each with its own tap handler. A reused row is given its
// data anew on each call.
std::shared_ptr<UITableViewCell> MyViewController::appRowCell(UITableView& tableView)
{
    auto row = std::dynamic_pointer_cast<GridViewRow>(tableView.dequeueReusableCellWithIdentifier("applyCell"));
    if (!row)
        row = std::make_shared<GridViewRow>(UITableViewCellStyle::Default, "applyCell");
    row->setBackgroundColor(UIColor::whiteColor());
    row->setSelectionStyle(UITableViewCellSelectionStyle::None);
    std::vector<std::any> shown;
    // With 2 apps the row gets 2 tiles, with 9 it gets the first 4. The GridViewRow takes them as
    // std::any.
    for (size_t index = 0; index < std::min(kAppsInRow, m_apps.size()); ++index)
        shown.emplace_back(m_apps[index]);
    CGFloat width = view()->bounds().size.width;
    CGFloat scale = screenWidth() / 320;
    std::weak_ptr<UIViewController> weak = sharedController();
    row->setRowData_withCell(shown, [width, scale, weak](long index) -> std::shared_ptr<UIView> {
        auto cell = ApplyCell::loadFromXib();
        // Tiles stand side by side at scaled steps, after a left margin of a quarter of what the
        // view has beyond 320: none at 320, 13.75 at 375.
        cell->setFrame(CGRectMake((width - 320) / 4 + static_cast<CGFloat>(index) * ApplyCell::kWidth * scale, 0, ApplyCell::kWidth, ApplyCell::kHeight));
        // The tile can still be on screen after the controller has gone, so the handler holds it
        // weakly and gives up when it or the app is missing.
        cell->setDidTapCell([weak](const std::shared_ptr<App>& app) {
            auto self = std::dynamic_pointer_cast<MyViewController>(weak.lock());
            if (!self || !app)
                return;
            // Looks the app up by pointer in the whole list at the time of the tap. Positions
            // passed on count from 1, so the first app gives 1 and the third 3.
            auto found = std::find(self->m_apps.begin(), self->m_apps.end(), app);
            ApplyCell::openApp(*app, static_cast<size_t>(found - self->m_apps.begin()) + 1);
        });
        return cell;
    });
    return row;
}

// Section 2 goes to appRowCell; the other two share one layout and differ only in their list.
// Entry cells are created for each call, not reused, so a badge added to one can't turn up on
// another row.
std::shared_ptr<UITableViewCell> MyViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() == 2)
        return appRowCell(tableView);
    const auto& entries = indexPath.section() == 0 ? m_gameEntries : m_infoEntries;
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "myEntry");
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    cell->setBackgroundColor(UIColor::whiteColor());
    size_t row = static_cast<size_t>(indexPath.row());
    // A row past the end gets a plain cell instead of reading outside the list.
    if (row >= entries.size())
        return cell;
    cell->textLabel()->setText(entries[row].title);
    cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
    cell->textLabel()->setTextColor(hex("#383838"));
    cell->imageView()->setImage(UIImage::imageNamed(entries[row].icon));
    // Only the message centre, row 0 of section 0, can carry a badge.
    if (indexPath.section() != 0 || row != 0)
        return cell;
    auto text = badgeText(NSUserDefaults::standardUserDefaults()->integerForKey(DBUtil::kNewsNumKey));
    if (!text)
        return cell;
    auto badge = std::make_shared<UILabel>();
    badge->setText(*text);
    badge->setFont(UIFont::systemFontOfSize(11));
    badge->setTextColor(UIColor::whiteColor());
    badge->setTextAlignment(NSTextAlignment::Center);
    badge->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(244.0 / 255, 87.0 / 255, 64.0 / 255, 1));
    badge->setCornerRadius(10);
    badge->setClipsToBounds(true);
    badge->sizeToFit();
    CGFloat textWidth = badge->frame().size.width;
    // At least 20 wide, which with the corner radius of 10 makes a circle; longer text becomes a
    // rounded bar. A text 12 wide gives 20, one 24 wide gives 29. sizeToFit must run first to
    // supply that width.
    badge->setFrame(CGRectMake(screenWidth() / 320 * 265, 13, textWidth > 20 ? textWidth + 5 : 20, 20));
    cell->contentView()->addSubview(badge);
    return cell;
}

// Taps on section 2 are left to the tiles in the row. For the others the row is checked against
// the list, and an entry without an action is skipped.
void MyViewController::tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (indexPath.section() > 1)
        return;
    const auto& entries = indexPath.section() == 0 ? m_gameEntries : m_infoEntries;
    size_t row = static_cast<size_t>(indexPath.row());
    if (row < entries.size() && entries[row].open)
        entries[row].open();
}

// ---- Scrolling -----------------------------------------------------------------

void MyViewController::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    auto app = AppDelegate::getAppDelegate();
    if (app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewWillBeginDragging(scrollView);
}

// Places the two background pictures and sets the bar's opacity from the scroll offset, after
// passing the event on.
void MyViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    auto app = AppDelegate::getAppDelegate();
    if (app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewDidScroll(scrollView);
    // Before the first appearance there are no pictures. loadPictures makes both in one call, so
    // this test covers the bottom one as well.
    if (!m_topImageView)
        return;
    CGFloat y = scrollView.contentOffset().y;
    CGFloat width = screenWidth();
    CGFloat height = width / 320 * 160;
    CGFloat alpha = 0;
    if (y < 0) {
        // Pulled down, the picture grows by the pulled distance and keeps its proportions and
        // centre. On a screen 320 wide with y at -40, the height goes from 160 to 200, the width
        // to 320 * 200 / 160 = 400 and x to -40.
        CGFloat wider = width * (height - y) / height;
        m_topImageView->setFrame(CGRectMake(-(wider - width) / 2, 0, wider, height - y));
    } else {
        CGRect frame = m_topImageView->frame();
        // Scrolled up, the picture moves along with the rows: it is outside the table and wouldn't
        // move by itself.
        m_topImageView->setFrame(CGRectMake(frame.origin.x, -y, frame.size.width, frame.size.height));
        CGRect bottom = m_bottomImageView->frame();
        // The picture ends at the end of the content, or at the lower edge of the visible part if
        // that is further down. With content 700 and 568 visible, an offset of 100 gives 700;
        // pulled on to 160 it gives 728, so no gap opens below.
        CGFloat bottomEdge = std::max(scrollView.contentSize().height, y + scrollView.bounds().size.height);
        m_bottomImageView->setFrame(CGRectMake(bottom.origin.x, bottomEdge - bottom.size.height, bottom.size.width, bottom.size.height));
        // The bar turns white over the first 90 points: 45 gives 0.5, and from 90 on it stays at
        // 1. While pulled down it is fully clear.
        alpha = std::min(y / 90, 1.0);
    }
    // The bar is made only when a visible navigation bar was hidden, so it can be missing while
    // the pictures exist. The status strip is made together with it.
    if (!m_navigationView)
        return;
    m_statusView->setBackgroundColor(UIColor::colorWithWhite_alpha(1, alpha));
    m_navigationView->setBackgroundColor(UIColor::colorWithWhite_alpha(1, alpha));
}

// ---- Recommended apps ------------------------------------------------------------

void MyViewController::requestSuccessed_result(RequestHelper&, const RequestResult& result)
{
    auto answer = result.modelAs<ProtocolGetapp::Apps>();
    if (!answer || answer->apps.empty())
        return;
    m_apps = answer->apps;
    // The title is added at most once, since a cache hit in viewDidLoad may have added it already.
    // A second copy would make a fourth section. With app downloads disabled the apps are stored
    // but get no section.
    if (Config::enableAppDownLoad() && std::find(m_sectionTitles.begin(), m_sectionTitles.end(), kAppTitle) == m_sectionTitles.end())
        m_sectionTitles.push_back(kAppTitle);
    reloadTable();
}

// A failure leaves apps and sections as they are, with no message; the table goes on showing what
// the cache supplied.
void MyViewController::requestFailed_errorCode(RequestHelper&, int32_t)
{
}
