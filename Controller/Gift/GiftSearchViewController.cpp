/*
 * Runs the gift search screen: a title control picks the game kind, a child search box hands over
 * keywords, and a list shows the gifts found. A search builds a request string from kind and
 * keyword, stores it in m_searchRequestString and triggers a refresh; the delegate methods hand
 * that string and the game type to the list. A change of kind renews the figures line and, once a
 * search has been made, repeats it with the text in the field. On disappearance the figures
 * request is dropped and the kind is passed back to a list screen beneath.
 */
#include "Controller/Gift/GiftSearchViewController.h"

#include "Controller/Gift/GiftAlert.h"
#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/GiftListView.h"
#include "Controller/Gift/GiftListViewController.h"
#include "Controller/Gift/GiftMenuItems.h"
#include "Controller/Gift/GiftSearchBoxViewController.h"
#include "Controller/Gift/MyGiftListViewController.h"
#include "Model/Gift/Gift.h"
#include "Model/Gift/GiftUpdateCount.h"
#include "Model/GiftUser/QGUser.h"
#include "Protocol/Gift/GiftUpdateCountRequest.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Utility.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "shell/Analytics/DataReporter.h"

#include <algorithm>

GiftSearchViewController::GiftSearchViewController()
    : BaseUIViewController("GiftSearchViewController")
{
}

GiftSearchViewController::~GiftSearchViewController()
{
    if (m_countRequest)
        m_countRequest->cancel();
}

std::shared_ptr<GiftSearchViewController> GiftSearchViewController::self()
{
    return std::dynamic_pointer_cast<GiftSearchViewController>(sharedController());
}

int64_t GiftSearchViewController::gameType() const
{
    // Index 0 gives 2 and index 1 gives 1, so position and API number run in opposite directions;
    // any other index gives 0. kindWord and requestCounts treat every index but 0 as PC.
    return m_segmentedControlTitleSelectedIndex == 0 ? 2 : m_segmentedControlTitleSelectedIndex == 1 ? 1 : 0;
}

const char* GiftSearchViewController::kindWord() const
{
    return m_segmentedControlTitleSelectedIndex == 0 ? "手游" : "端游";
}

void GiftSearchViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    auto root = std::make_shared<UIView>(screen);
    root->setBackgroundColor(UIColor::whiteColor());
    // The box container fills y 0 to 45 and the label y 45 to 81. The result list later starts at
    // 81, so all three areas depend on the same two constants.
    m_searchBoxView = std::make_shared<UIView>(CGRectMake(0, 0, screen.size.width, kSearchAreaHeight));
    m_searchBoxView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    root->addSubview(m_searchBoxView);
    m_countLabel = std::make_shared<UILabel>(CGRectMake(10, kSearchAreaHeight, screen.size.width - 20, kCountLabelHeight));
    m_countLabel->setFont(UIFont::systemFontOfSize(12));
    m_countLabel->setTextColor(UIColor::colorWithWhite_alpha(0.45, 1));
    m_countLabel->setNumberOfLines(2);
    m_countLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    root->addSubview(m_countLabel);
    setView(root);
}

void GiftSearchViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto me = self();
    m_segmentedControl = std::make_shared<CustomSegmentedControl>(CGRectMake(0, 0, 160, 28));
    m_segmentedControl->setBackgroundColor(UIColor::whiteColor());
    m_segmentedControl->setTintColor(colorWithHexString("696d78").value_or(UIColor::grayColor()));
    m_segmentedControl->setDelegate(me);
    m_segmentedControl->setSegmentedItemTitles(Array { Value("手游"), Value("端游") });
    // Selected before m_searchBoxViewController exists, so if the control reports this selection,
    // segmentedControl_didSelectedItemAtIndex stops at its null test and starts no search.
    m_segmentedControl->setSelectedSegmentIndex(m_segmentedControlTitleSelectedIndex);

    m_searchBoxViewController = std::make_shared<GiftSearchBoxViewController>();
    m_searchBoxViewController->setDelegate(me);
    // Parent view and origin are given before view() is called, as that call loads the box's own
    // view. The origin's y is 45, right under the box.
    m_searchBoxViewController->setTableParentView(view());
    m_searchBoxViewController->setTableViewOrigin(CGPointMake(0, CGRectGetMaxY(m_searchBoxView->frame())));
    auto box = m_searchBoxViewController->view();
    box->setFrame(CGRectMake(0, 0, m_searchBoxView->bounds().size.width, box->frame().size.height));
    m_searchBoxView->addSubview(box);
}

void GiftSearchViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&GiftSearchViewController::back)));
    navigationItem()->setTitleView(m_segmentedControl);
    navigationItem()->setRightBarButtonItem(GiftMenuItems::giftBoxItem(whileAlive(&GiftSearchViewController::personalButtonTapped)));
    showPrompt();
    requestCounts();
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void GiftSearchViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    // The kind carries over whether this screen is being popped or covered by a pushed one. With
    // another type of screen beneath, the cast yields null and nothing is passed.
    if (auto centre = std::dynamic_pointer_cast<GiftListViewController>(screenBeneath()))
        centre->setSegmentedControlTitleSelectedIndex(m_segmentedControlTitleSelectedIndex);
    if (m_countRequest) {
        // The delegate goes first so that cancelling cannot call back into this screen. Clearing
        // the pointer makes requestCounts build a new request on the next appearance.
        m_countRequest->delegate.reset();
        m_countRequest->cancel();
        m_countRequest.reset();
    }
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

std::shared_ptr<UIViewController> GiftSearchViewController::screenBeneath()
{
    // In a stack of list, search, detail, this screen is found at position 1 and the list at
    // position 0 is returned. Null comes back without a navigation controller, with an empty
    // stack, or when this screen is the root.
    auto* navigation = navigationController();
    if (!navigation)
        return nullptr;
    const auto& stack = navigation->viewControllers();
    auto self = std::find_if(stack.begin(), stack.end(), [this](const auto& screen) { return screen.get() == this; });
    // Being popped, this screen has left the stack already.
    if (self == stack.end())
        return stack.empty() ? nullptr : stack.back();
    return self == stack.begin() ? nullptr : *(self - 1);
}

void GiftSearchViewController::showPrompt()
{
    m_countLabel->setText(std::string("客官，您要找什么") + kindWord() + "的礼包？");
}

void GiftSearchViewController::requestCounts()
{
    if (!m_countRequest) {
        m_countRequest = std::make_shared<GiftUpdateCountRequest>();
        m_countRequest->delegate = self();
    }
    m_countRequest->requestCountWithGameType(m_segmentedControlTitleSelectedIndex == 0 ? 2 : 1);
}

void GiftSearchViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Only the answer of the request now held counts; after viewWillDisappear the pointer is null
    // and matches nothing. A result that is not a GiftUpdateCount leaves the label as it was.
    if (&request != m_countRequest.get())
        return;
    auto counts = result.modelAs<GiftUpdateCount>();
    if (!counts)
        return;
    std::string kind = kindWord();
    m_countLabel->setText("今日更新" + std::to_string(counts->todayUpdateCount) + "款" + kind + "礼包，共" + std::to_string(counts->todayQiangCount)
        + "款" + kind + "礼包正在发放，" + std::to_string(counts->todayTaoCount) + "款" + kind + "礼包可以淘号");
}

void GiftSearchViewController::searchWithKeyword_boxViewController(const std::string& keyword, SearchBoxViewController&)
{
    search(keyword);
}

void GiftSearchViewController::search(const std::string& keyword)
{
    // The keyword comes from the box or from a change of kind. With "abc" and mobile games the
    // request string is searchgift_2_abc. It has to be stored before the refresh is triggered,
    // since interfaceStringForGiftListView hands out whatever is held at that time.
    m_searchBoxViewController->resignSearchTextField();
    m_countLabel->setHidden(false);
    loadSearchResultTableViewWithInterfaceString("searchgift_" + std::to_string(gameType()) + "_" + keyword);
    // The first page is asked at once: the list's pull animation alone
    // would not ask while earlier gifts are listed, which stay until the
    // answer replaces them.
    m_resultView->giftListTableView()->showLoading();
    m_resultView->pullTableViewDidTriggerRefresh(*m_resultView->giftListTableView());
    // From now on a change of kind repeats the search by itself; the flag is not cleared again.
    m_switchSegmentToSearch = true;
    DataReporter::trackEventSearchKeyword(keyword);
}

void GiftSearchViewController::loadSearchResultTableViewWithInterfaceString(const std::string& interface)
{
    // The list is made on the first search and kept for later ones. In a view 568 points high it
    // starts at 81 and gets 487.
    if (!m_resultView) {
        CGRect bounds = view()->bounds();
        CGFloat top = kSearchAreaHeight + kCountLabelHeight;
        m_resultView = GiftListView::create();
        m_resultView->loadSubviewWithFrame(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
        m_resultView->setDelegate(self());
        m_resultView->setBackgroundColor(UIColor::whiteColor());
        m_resultView->setCellType(GiftListView::kSearch);
        m_resultView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        // Below the box, so that its suggestion list stays on top.
        view()->insertSubview_belowSubview(m_resultView, m_searchBoxViewController->searchWordView().get());
    }
    m_resultView->setHidden(false);
    m_searchRequestString = interface;
    m_resultView->giftListTableView()->reloadData();
    m_resultView->giftListTableView()->showLoading();
}

void GiftSearchViewController::segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl&, long index)
{
    // Selecting the current segment again skips the prompt and the figures but can still repeat
    // the search below.
    if (index != m_segmentedControlTitleSelectedIndex) {
        m_segmentedControlTitleSelectedIndex = index;
        if (m_countLabel)
            showPrompt();
        requestCounts();
    }
    if (!m_switchSegmentToSearch || !m_searchBoxViewController)
        return;
    // Nothing is searched while the field is empty or still being edited. The empty test must come
    // first: searchText returns an empty string when there is no field, so searchTextField() is
    // dereferenced only when one exists.
    std::string text = m_searchBoxViewController->searchText();
    if (text.empty() || m_searchBoxViewController->searchTextField()->isFirstResponder())
        return;
    search(text);
}

std::optional<std::string> GiftSearchViewController::interfaceStringForGiftListView(GiftListView&)
{
    return m_searchRequestString;
}

int64_t GiftSearchViewController::gameTypeForGiftListView(GiftListView&)
{
    return gameType();
}

void GiftSearchViewController::giftSelected_atIndex(const std::shared_ptr<Gift>& gift, long)
{
    if (!gift)
        return;
    auto detail = std::make_shared<GiftDetailViewController>();
    detail->setGift(gift);
    if (navigationController())
        navigationController()->pushViewController_animated(detail, true);
    DataReporter::trackEventSearchTapResult("礼包详情页");
}

void GiftSearchViewController::pushGiftBox()
{
    if (navigationController())
        navigationController()->pushViewController_animated(std::make_shared<MyGiftListViewController>(), true);
}

void GiftSearchViewController::personalButtonTapped()
{
    if (QGUser::userAvailable() != 0) {
        pushGiftBox();
    } else {
        // Login ends at some later time, so the callbacks hold the screen weakly: if it is gone by
        // then, or login failed, the gift box is not opened.
        std::weak_ptr<GiftSearchViewController> weak = self();
        GiftAlert::show(*this, "你还没有登录orvik通行证，无法查看礼包领取信息，是否要立即登录？", "", std::string("取消"), nullptr,
            std::string("确定"), [weak] {
                QGUser::goToLogin([weak](bool loggedIn) {
                    if (auto screen = weak.lock(); screen && loggedIn)
                        screen->pushGiftBox();
                });
            });
    }
    DataReporter::trackEventTapGoToSearchWithPageName("礼包号箱");
}
