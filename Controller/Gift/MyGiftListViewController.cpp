/*
 * Shows a gift list only once a login check has passed. viewDidLoad creates the list hidden, with
 * a status view over it, and each appearance sends the check. Success reveals and refreshes the
 * list, a refusal clears the current user and leaves the screen, and a failed request turns the
 * status view into a tap-to-retry panel. The controller is the delegate of both the request and
 * the list, and leaving the screen drops the request so that a late answer finds no listener.
 */
#include "Controller/Gift/MyGiftListViewController.h"

#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/GiftListView.h"
#include "Controller/Gift/GiftMenuItems.h"
#include "Model/GiftUser/QGUser.h"
#include "Protocol/GiftUser/QGUserCheckInfoRequest.h"
#include "UIHelper/StatusView.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/TabBarViewController.h"

MyGiftListViewController::MyGiftListViewController()
    : BaseUIViewController("MyGiftListViewController")
{
}

void MyGiftListViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::colorWithWhite_alpha(245 / 255.0, 1));
    setView(root);
}

void MyGiftListViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("账号箱"));
    m_listView = GiftListView::create();
    m_listView->setDelegate(std::dynamic_pointer_cast<MyGiftListViewController>(sharedController()));
    m_listView->setBackgroundColor(UIColor::clearColor());
    m_listView->loadSubviewWithFrame(view()->bounds());
    m_listView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The list stays hidden until requestSuccessed_result shows it, so no gifts appear before the
    // first check succeeds.
    m_listView->setHidden(true);
    view()->addSubview(m_listView);
    startLoadingView();
}

void MyGiftListViewController::startLoadingView()
{
    // The status view and its tap are built on the first call and reused later. Being added after
    // the list, the view lies above it.
    if (!m_stateView) {
        m_stateView = std::make_shared<StatusView>(view()->bounds());
        m_stateView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        m_retryTap = std::make_shared<UITapGestureRecognizer>([check = whileAlive(&MyGiftListViewController::checkUserInfo)](UIGestureRecognizer&) { check(); });
        m_stateView->addGestureRecognizer(m_retryTap);
        view()->addSubview(m_stateView);
    }
    // The tap is off while a check runs, so tapping the loading panel cannot send another;
    // requestFailed_errorCode turns it on.
    m_retryTap->setEnabled(false);
    m_stateView->setHidden(false);
    m_stateView->setTipImages_withTipMessage(StatusView::loadingImages(), "内容获取中...");
    m_stateView->startLoading();
}

// Chooses the report name by the selected tab, falling back to the gift centre's when the app, tab
// bar or selection is null. It is worked out anew for the start and the end report, so the two
// agree as long as the same tab stays selected.
std::string MyGiftListViewController::pageName() const
{
    auto app = AppDelegate::getAppDelegate();
    auto* tabs = app ? app->tabBarViewController().get() : nullptr;
    auto* selected = tabs ? tabs->selectedViewController() : nullptr;
    return selected && selected->nibName() == "MyViewController" ? "个人/游戏/我的号箱" : "礼包中心/账号箱";
}

void MyGiftListViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&MyGiftListViewController::back)));
    navigationItem()->setRightBarButtonItem(GiftMenuItems::moreItem(32, whileAlive(&MyGiftListViewController::showPopMenu)));
    m_menuWatch.start();
    DataReporter::trackEventPageStartWithPageName(pageName());
}

void MyGiftListViewController::viewDidAppear(bool animated)
{
    BaseUIViewController::viewDidAppear(animated);
    // The check may leave the screen at once when it cannot be sent, so it waits until the screen
    // has appeared instead of popping during the transition.
    checkUserInfo();
}

void MyGiftListViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    if (m_checkRequest) {
        // The delegate goes first, so that cancelling cannot report a failure to this screen.
        // Dropping the request makes the next appearance create a new one.
        m_checkRequest->delegate.reset();
        m_checkRequest->cancel();
        m_checkRequest.reset();
    }
    m_menuWatch.stop();
    DataReporter::trackEventPageEndWithPageName(pageName());
}

void MyGiftListViewController::checkUserInfo()
{
    if (!m_checkRequest) {
        m_checkRequest = std::make_shared<QGUserCheckInfoRequest>();
        m_checkRequest->delegate = std::dynamic_pointer_cast<MyGiftListViewController>(sharedController());
    }
    // A false return is taken as no usable login: the screen says so and pops without waiting for
    // an answer. Otherwise the outcome arrives through the two request callbacks. A retry on the
    // same appearance reuses the request object.
    if (!m_checkRequest->checkInfo()) {
        ToastPresenter::showMessage("请先登录orvik通行证");
        leave();
        return;
    }
    startLoadingView();
}

void MyGiftListViewController::leave()
{
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

// A response without the expected model is treated like a refusal, not like a network failure.
void MyGiftListViewController::requestSuccessed_result(RequestHelper&, const RequestResult& result)
{
    auto response = result.modelAs<QGServerResponse>();
    if (response && response->success) {
        m_stateView->stopLoading();
        m_stateView->setHidden(true);
        m_listView->setHidden(false);
        m_listView->autoRefreshList();
        return;
    }
    // userAvailable is read before clearCurrentUser, which could change its answer. A value of 2
    // gives "请重新登录orvik通行证", other values "请登录orvik通行证".
    ToastPresenter::showMessage(std::string("请") + (QGUser::userAvailable() == 2 ? "重新" : "") + "登录orvik通行证");
    QGUser::clearCurrentUser();
    leave();
}

void MyGiftListViewController::requestFailed_errorCode(RequestHelper&, int32_t errorCode)
{
    // These codes get the slow-network message, among them HTTP's request timeout (408) and
    // gateway timeout (504). Another code, such as 500, gets the general one. The retry panel is
    // the same for both.
    bool slow = errorCode == 0 || errorCode == 408 || errorCode == 502 || errorCode == 504;
    ToastPresenter::showMessage(slow ? "网络不太给力哦，一会再试试~" : "数据加载异常，请稍后重试");
    m_stateView->stopLoading();
    m_stateView->setTipImages_withTipMessage({ UIImage::imageNamed("emptyOrFailState") }, GiftListView::kFailedText);
    m_retryTap->setEnabled(true);
}

void MyGiftListViewController::showPopMenu()
{
    GiftMenuItems::toggleHomeMenu(*this, m_menuWatch, "   首页   ");
}

std::optional<std::string> MyGiftListViewController::interfaceStringForGiftListView(GiftListView&)
{
    return std::string("mygift");
}

int64_t MyGiftListViewController::gameTypeForGiftListView(GiftListView&)
{
    return 0;
}

void MyGiftListViewController::giftSelected_atIndex(const std::shared_ptr<Gift>& gift, long)
{
    auto detail = std::make_shared<GiftDetailViewController>();
    detail->setGift(gift);
    // The origin is set before the push, so the detail screen has it when it loads.
    detail->setGiftDetailFrom(GiftDetailViewController::kFromGiftBox);
    DataReporter::trackEvenTOP10WithPageName_wihtPositon("礼包我的礼包", "");
    if (navigationController())
        navigationController()->pushViewController_animated(detail, true);
}
