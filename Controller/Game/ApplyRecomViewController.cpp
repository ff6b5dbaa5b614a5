/*
 * Shows a list of recommended apps two to a row, first from the kept copy and then, when that copy
 * is old or empty, from the server. viewDidLoad wires the table and calls getDataSource, which
 * fills m_dataArray from the cache and may start the request; the answer comes back through the
 * two request callbacks. The table methods read m_dataArray, so each change to it is followed by a
 * reload. m_requestFailed decides what the empty page says and whether a tap on it is accepted. A
 * tap on an app goes through appTapped to openApp, which opens the store page and reports the
 * position.
 */
#include "Controller/Game/ApplyRecomViewController.h"

#include "Controller/Game/ApplyGrideCell.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Personal/ApplyCell.h"
#include "Model/FrontPage/App.h"
#include "Protocol/Personal/ProtocolGetapp.h"
#include "UIHelper/GridViewRow.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/Utility.h"
#include "platform/foundation/Date.h"
#include "platform/services/SKStoreProductViewController.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

#include <any>
#include <cmath>

namespace {

constexpr const char* kTitle = "应用推荐";
constexpr CGFloat kSectionGap = 9;

// The layout is drawn for a width of 320 points and stretched from there: a 375 point screen gives
// about 1.17, so a row of 120 becomes about 140.6.
CGFloat screenScale()
{
    return UIScreen::mainScreen().bounds().size.width / 320;
}

}

ApplyRecomViewController::ApplyRecomViewController()
    : BaseUIViewController("ApplyRecomViewController")
{
}

ApplyRecomViewController::~ApplyRecomViewController()
{
    // The request and the table are shared objects handed out by accessors, so either may outlive
    // this controller; both are cut off from it here. Each may also be null, the table when
    // loadView never ran and the request when nothing asked for it.
    if (m_appRequest)
        m_appRequest->delegate.reset();
    if (m_tableViews) {
        m_tableViews->setDelegate({});
        m_tableViews->setDataSource({});
        m_tableViews->setPullDelegate({});
    }
}

void ApplyRecomViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(246 / 255.0, 246 / 255.0, 246 / 255.0, 1));
    m_tableViews = std::make_shared<PullTableView>(root->bounds());
    m_tableViews->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableViews->setBackgroundColor(UIColor::clearColor());
    m_tableViews->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    root->addSubview(m_tableViews);
    setView(root);
}

void ApplyRecomViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // sharedController() hands out shared ownership of this object, so the wiring belongs here and
    // not in the constructor, where no shared owner exists yet.
    auto self = std::dynamic_pointer_cast<ApplyRecomViewController>(sharedController());
    m_tableViews->setDelegate(self);
    m_tableViews->setDataSource(self);
    m_tableViews->setPullDelegate(self);
    m_tableViews->setLoadMoreViewHidden(true);
    m_tableViews->setRefreshViewHidden(true);
    m_tableViews->reloadData();
    // Comes last because a cached list reloads the table at once, which needs the delegate and
    // data source already in place.
    getDataSource();
}

// Read once when the page appears and again when it has gone. setIsFromMy must therefore be called
// before the page is shown, or the start and the end are reported under different names.
std::string ApplyRecomViewController::pageName() const
{
    return m_isFromMy ? "个人/精选应用" : "应用推荐页";
}

void ApplyRecomViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(pageName());
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(kTitle));
    setLeftBarButtonItem(*navigationItem(), Utility::navigationBackItemWithTarget_Selector(whileAlive(&ApplyRecomViewController::backToSquareView)));
}

void ApplyRecomViewController::viewDidDisappear(bool animated)
{
    BaseUIViewController::viewDidDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(pageName());
}

// Goes back a single step, to whatever controller lies beneath this one; outside a navigation
// controller it does nothing.
void ApplyRecomViewController::backToSquareView()
{
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// Created on first use and then kept, so the cache lookup and the server call go through the same
// object and the delegate is set before either.
const std::shared_ptr<ProtocolGetapp>& ApplyRecomViewController::appRequest()
{
    if (!m_appRequest) {
        m_appRequest = std::make_shared<ProtocolGetapp>();
        m_appRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    return m_appRequest;
}

void ApplyRecomViewController::getDataSource()
{
    auto cached = appRequest()->getCacheData().value_or(std::vector<std::shared_ptr<App>> {});
    if (!cached.empty()) {
        m_dataArray = cached;
        m_tableViews->reloadData();
    }
    auto last = Config::lastRefreshDateForKey(kRefreshKey);
    // timeIntervalSinceNow is negative for a past date, hence fabs. A refresh 10 minutes ago gives
    // 600, under the 1800 limit, so the kept list will do; 45 minutes ago gives 2700 and the
    // server is asked. A date more than half an hour in the future, as after the clock is set
    // back, also counts as stale.
    bool stale = !last || std::fabs(last->timeIntervalSinceNow()) >= kRefreshInterval;
    if (stale || cached.empty())
        appRequest()->appApplyRequest();
}

void ApplyRecomViewController::requestSuccessed_result(RequestHelper&, const RequestResult& result)
{
    // The date is stored on success alone, so a failed request does not start a new half hour. It
    // is stored even if the answer holds no apps.
    Config::setLastRefreshDate_forKey(Date::now(), kRefreshKey);
    m_requestFailed = false;
    m_tableViews->setRequestFailed(false);
    auto answer = result.modelAs<ProtocolGetapp::Apps>();
    // An empty or unreadable answer leaves the apps already on screen in place instead of blanking
    // the page.
    if (answer && !answer->apps.empty())
        m_dataArray = answer->apps;
    m_tableViews->reloadData();
    m_tableViews->stopRefreshing();
}

void ApplyRecomViewController::requestFailed_errorCode(RequestHelper&, int32_t)
{
    // Set before the table is touched, so that tipMessage and tapPageToRefreshWhenTableIsEmpty
    // already answer for the failure if the table asks during these calls. m_dataArray is kept, so
    // a cached list stays visible.
    m_requestFailed = true;
    m_tableViews->setRequestFailed(true);
    m_tableViews->stopRefreshingUnRefreshDate();
    m_tableViews->refreshTable();
}

// A store sheet does not close itself; its delegate has to dismiss it.
void ApplyRecomViewController::productViewControllerDidFinish(SKStoreProductViewController& sheet)
{
    sheet.dismissViewControllerAnimated_completion(true, nullptr);
}

// Lists by name the optional table delegate methods implemented here. A method added later must be
// added to this list too, or it is reported as not implemented.
bool ApplyRecomViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage";
}

void ApplyRecomViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    getDataSource();
}

// Only a failed load invites a tap, in step with tipMessage: after a successful but empty answer
// the text offers no retry.
bool ApplyRecomViewController::tapPageToRefreshWhenTableIsEmpty()
{
    return m_requestFailed;
}

std::string ApplyRecomViewController::tipMessage()
{
    return m_requestFailed ? "加载失败，点击这里重新试试" : "内容暂时为空，敬请期待～";
}

long ApplyRecomViewController::numberOfSectionsInTableView(UITableView&)
{
    // No section at all for an empty list, so not even the header gap is laid out.
    return m_dataArray.empty() ? 0 : 1;
}

long ApplyRecomViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    // Rounds up so that an odd last app gets its own row: 5 apps give (5 + 1) / 2 = 3 rows.
    return static_cast<long>((m_dataArray.size() + 1) / 2);
}

std::shared_ptr<UITableViewCell> ApplyRecomViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto row = std::dynamic_pointer_cast<GridViewRow>(tableView.dequeueReusableCellWithIdentifier(kRowIdentifier));
    if (!row) {
        row = std::make_shared<GridViewRow>(UITableViewCellStyle::Default, kRowIdentifier);
        row->setBackgroundColor(UIColor::clearColor());
        row->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    // Set on reused rows as well as new ones, before the row is given its data.
    row->setCreateCellView([] { return ApplyGrideCell::loadFromXib(); });
    size_t first = static_cast<size_t>(indexPath.row()) * 2;
    std::vector<std::any> items;
    // With 5 apps, row 2 starts at index 4 and takes that app alone, since index 5 is past the
    // end.
    for (size_t index = first; index < first + 2 && index < m_dataArray.size(); ++index)
        items.emplace_back(m_dataArray[index]);
    // The table belongs to the controller and its rows keep this callback, so a strong pointer
    // would make a cycle and neither would be freed.
    std::weak_ptr<UIViewController> weakSelf = sharedController();
    CGFloat scale = screenScale();
    row->showRowCellWithData_handleCell(items, [weakSelf, scale](UIView& item, long index) {
        // On a 320 point screen the two cells start at x 7 and 167. The top margin of 7 is not
        // scaled, while the x, width and height are.
        item.setFrame(CGRectMake((160 * static_cast<CGFloat>(index) + 7) * scale, 7, ApplyGrideCell::kWidth * scale, ApplyGrideCell::kHeight * scale));
        auto* cell = dynamic_cast<ApplyGrideCell*>(&item);
        if (!cell)
            return;
        cell->setDidTapCell([weakSelf](const std::shared_ptr<App>& app) {
            if (auto self = std::dynamic_pointer_cast<ApplyRecomViewController>(weakSelf.lock()))
                self->appTapped(app);
        });
    });
    return row;
}

CGFloat ApplyRecomViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return screenScale() * 120;
}

CGFloat ApplyRecomViewController::tableView_heightForHeaderInSection(UITableView&, long)
{
    return kSectionGap;
}

std::shared_ptr<UIView> ApplyRecomViewController::tableView_viewForHeaderInSection(UITableView&, long)
{
    auto header = std::make_shared<UIView>();
    header->setBackgroundColor(UIColor::clearColor());
    return header;
}

void ApplyRecomViewController::appTapped(const std::shared_ptr<App>& app)
{
    // Looks the app up by pointer, not by content, and counts from 1 for the report: the app at
    // index 2 is position 3.
    auto found = std::find(m_dataArray.begin(), m_dataArray.end(), app);
    openApp(*app, static_cast<size_t>(found - m_dataArray.begin()) + 1);
}

// The store page is opened first, whatever the address looks like. The parsed link only decides on
// the report, which is skipped without an id or for a type other than 1, 2 or 3; type 2 is
// reported as not a game.
void ApplyRecomViewController::openApp(const App& app, size_t position)
{
    SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(app.url);
    ApplyCell::AppLink link = ApplyCell::linkOfAddress(app.url);
    if (link.id.empty() || (link.type != 1 && link.type != 2 && link.type != 3))
        return;
    DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(link.id, app.name, link.type != 2,
        "头条/推荐应用" + std::to_string(position) + "位");
}
