/*
 * Shows the subscribed zones as a grid, three to a table row, and lets the user open, delete or
 * refresh them. The list comes from the local database and the bubble counts from a cache, so the
 * page has content before a request is sent. A refresh sends two requests, one for counts and one
 * for zone records; fresh records go into the database first and the list is then read back from
 * it. Edit mode lives in the table, and the edit button follows that state and whether the list is
 * empty.
 */
#include "Controller/Strategy/MyStrategyViewController.h"

#include "Controller/Strategy/MyStrategyCell.h"
#include "Controller/Strategy/StrategyHomeViewController.h"
#include "Protocol/Strategy/BatchUpdateStrategyRequest.h"
#include "Protocol/Strategy/BubbleRequest.h"
#include "UIHelper/GridViewRow.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/Utility.h"
#include "platform/foundation/Date.h"
#include "platform/ui/CAAnimationGroup.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/NavigationController.h"
#include "shell/TabBarViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace {

constexpr const char* kMyStrategyRowIdentifier = "GridViewRow";
constexpr long kMyStrategyColumns = 3;
constexpr CGFloat kBarHeight = 44;

// Writes a whole number without a fraction, as in 1500.0 to "1500", where std::to_string would
// give "1500.000000". Used for the time stamps sent to the server.
std::string decimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%0.f", value);
    return text;
}

} // namespace

MyStrategyViewController::MyStrategyViewController()
    : BaseUIViewController("MyStrategyViewController")
{
}

std::shared_ptr<MyStrategyViewController> MyStrategyViewController::self()
{
    return std::dynamic_pointer_cast<MyStrategyViewController>(sharedController());
}

void MyStrategyViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    CGRect bounds = view()->bounds();
    m_subscribeButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_subscribeButton->setFrame(CGRectMake(10, 10, 80, 24));
    m_subscribeButton->setTitle_forState(std::string("订阅中心"), UIControlStateNormal);
    m_subscribeButton->setTitleColor_forState(UIColor::orangeColor(), UIControlStateNormal);
    m_subscribeButton->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_subscribeButton->addTarget_action_forControlEvents(this, [this](UIControl&) { subscribeBtnTap(); }, UIControlEventTouchUpInside);
    // It has something to do only once an owner gives it an action.
    m_subscribeButton->setHidden(true);
    view()->addSubview(m_subscribeButton);
    m_editButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_editButton->setFrame(CGRectMake(bounds.size.width - 54, 10, 44, 24));
    // The right edge sits at width - 54 + 44, 10 points from the side, and the flexible left
    // margin keeps that gap when the width changes.
    m_editButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_editButton->addTarget_action_forControlEvents(this, [this](UIControl&) { editBtnTap(); }, UIControlEventTouchUpInside);
    view()->addSubview(m_editButton);
    m_subscribeTableView = std::make_shared<PullTableView>(CGRectMake(0, kBarHeight, bounds.size.width, bounds.size.height - kBarHeight));
    m_subscribeTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_subscribeTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_subscribeTableView->setBackgroundColor(UIColor::clearColor());
    auto me = self();
    m_subscribeTableView->setDataSource(me);
    m_subscribeTableView->setDelegate(me);
    m_subscribeTableView->setPullDelegate(me);
    // autoRefresh looks up the last refresh date under the same key, so the two must stay equal.
    m_subscribeTableView->setTableRefreshID(kRefreshKey);
    m_subscribeTableView->setRefreshViewHidden(false);
    m_subscribeTableView->setLoadMoreViewHidden(true);
    view()->addSubview(m_subscribeTableView);
    m_isFirstLoad = true;
    // Needs the table to exist, as an empty list makes it switch the table's edit mode off.
    handleEditButton();
    loadSubscribedStrategy();
}

void MyStrategyViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&MyStrategyViewController::back)));
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("我的订阅"));
    navigationItem()->setRightBarButtonItem(
        Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("nav_personal", "nav_personal_hl", CGRectMake(0, 0, 32, 32), [] { }));
    // Relies on viewDidLoad having filled the list; with an empty list it does nothing.
    autoRefresh();
}

void MyStrategyViewController::loadSubscribedStrategy()
{
    // Created once and kept, because requestSuccessed_result tells the two requests apart by
    // comparing addresses. The refresh uses this object without a null check, so this method must
    // have run first.
    if (!m_bubbleRequest) {
        m_bubbleRequest = std::make_shared<BubbleRequest>();
        m_bubbleRequest->delegate = self();
    }
    m_bubbleDictionary = m_bubbleRequest->getCachedStrategyBubble().value_or(Value::null());
    // The database is the source of the list, so a failed read shows an empty grid. This also runs
    // after fresh records were stored, to bring them onto the page.
    m_subscribeArray = DatabaseManager::sharedDatabaseManager()->getAllSubscribedStrategy().value_or(DatabaseManager::Zones {});
    m_subscribeTableView->reloadData();
    handleEditButton();
}

void MyStrategyViewController::handleEditButton()
{
    if (!m_subscribeArray.empty()) {
        m_editButton->setHidden(false);
        m_editButton->setBackgroundImage_forState(UIImage::imageNamed(isEditing() ? "complete_btn" : "edit_btn"), UIControlStateNormal);
        return;
    }
    // With no zones the button disappears, so edit mode has to end here or the user could not
    // leave it.
    m_subscribeTableView->setEditing(false);
    m_editButton->setBackgroundImage_forState(UIImage::imageNamed("edit_btn"), UIControlStateNormal);
    m_editButton->setHidden(true);
}

void MyStrategyViewController::editBtnTap()
{
    m_subscribeTableView->setEditing(!isEditing());
    // isEditing() is read again after the switch, so the picture matches the new state.
    m_editButton->setBackgroundImage_forState(UIImage::imageNamed(isEditing() ? "complete_btn" : "edit_btn"), UIControlStateNormal);
}

void MyStrategyViewController::subscribeBtnTap()
{
    // The copy keeps the block alive if it is replaced while it runs.
    auto tapped = m_subscribeBtnTap;
    if (tapped)
        tapped(*m_subscribeButton);
}

void MyStrategyViewController::showAnimationOnSubcenterBtn()
{
    // The picture is made on the first call and used again by later runs.
    if (!m_animationView) {
        m_animationView = std::make_shared<UIImageView>(UIImage::imageNamed("btn_subcenter_animatin"));
        m_animationView->setFrame(CGRectMake(0, 0, 60, 60));
        m_animationView->setUserInteractionEnabled(false);
        m_animationView->setHidden(true);
        m_subscribeButton->addSubview(m_animationView);
    }
    startAnimation();
}

void MyStrategyViewController::startAnimation()
{
    // The first run after the view loaded turns five half-turns over 2.5 s,
    // later ones three over 1.5 s.
    bool first = std::exchange(m_isFirstLoad, false);
    const double pi = std::numbers::pi;
    auto fade = CAKeyframeAnimation::animationWithKeyPath("opacity");
    fade->values = { CGFloat(0), CGFloat(1), CGFloat(1), CGFloat(0) };
    // Key times are fractions of the duration: the first run fades in over 0.15 * 2.5 = 0.375 s,
    // later ones over 0.2 * 1.5 = 0.3 s, and the fade-out takes as long.
    fade->keyTimes = first ? std::vector<double> { 0, 0.15, 0.85, 1 } : std::vector<double> { 0, 0.2, 0.8, 1 };
    auto spin = CAKeyframeAnimation::animationWithKeyPath("transform.rotation");
    int halfTurns = first ? 5 : 3;
    for (int turn = 0; turn <= halfTurns; ++turn) {
        spin->values.emplace_back(CGFloat(turn * pi));
        // Both runs spin at one speed, 0.5 s for a half-turn (2.5 / 5 and 1.5 / 3). The loop adds
        // a value and a time together, six pairs or four; the small table has just the four
        // entries that three half-turns need, so changing that number means changing the table.
        spin->keyTimes.push_back(first ? turn * 0.2 : std::vector<double> { 0, 0.333, 0.667, 1 }[static_cast<size_t>(turn)]);
    }
    auto group = std::make_shared<CAAnimationGroup>();
    group->animations = { fade, spin };
    group->duration = first ? 2.5 : 1.5;
    // Holds the last frame, with opacity 0, after the end. Otherwise the picture could flash back
    // to full opacity before didStop hides it.
    group->removedOnCompletion = false;
    group->fillMode = CAFillMode::Forwards;
    // The view holds the animation, so blocks holding the view strongly would keep both alive.
    std::weak_ptr<UIView> weakView = m_animationView;
    group->didStart = [weakView] {
        if (auto view = weakView.lock())
            view->setHidden(false);
    };
    group->didStop = [weakView](bool finished) {
        auto view = weakView.lock();
        if (!view)
            return;
        view->setHidden(true);
        // One replaced by the next run is gone already; a finished one
        // stays (not removed on completion) until taken off here.
        if (finished)
            view->removeAnimationForKey(kSubscribeCenterAnimationKey);
    };
    m_animationView->addAnimation_forKey(group, kSubscribeCenterAnimationKey);
}

void MyStrategyViewController::autoRefresh()
{
    if (m_subscribeArray.empty())
        return;
    // Without a stored date, Date(0) stands in and makes the gap very large. The interval is
    // negative for a past date, hence fabs; a date in the future, after a clock change, counts by
    // its distance too.
    auto last = Config::lastRefreshDateForKey(kRefreshKey).value_or(Date(0));
    if (std::fabs(last.timeIntervalSinceNow()) > kRefreshInterval)
        m_subscribeTableView->startRefreshing();
}

bool MyStrategyViewController::isEditing() const
{
    // The table is created in viewDidLoad; before that the page counts as not editing.
    return m_subscribeTableView && m_subscribeTableView->isEditing();
}

bool MyStrategyViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "tipMessage";
}

void MyStrategyViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // Two parallel lists with an entry per zone: the bubble request gets the stamp from the last
    // bubble data, the zone request gets the stored record's own mts.
    Array bubbles;
    Array zones;
    for (const auto& zone : m_subscribeArray) {
        std::string id = std::to_string(zone->ID);
        const Value& ts = m_bubbleDictionary[id]["ts"];
        // A zone with no numeric stamp sends "0", so zone 12 without bubble data goes out as id
        // "12", ts "0".
        bubbles.push_back(Value::dictionary({ { "id", Value(id) }, { "ts", Value(ts.isNumber() ? decimal(ts.doubleValue()) : std::string("0")) } }));
        zones.push_back(Value::dictionary({ { "id", Value(id) }, { "ts", Value(decimal(zone->mts)) } }));
    }
    // Drops a count request still under way, so that its older answer does not compete with the
    // new one.
    m_bubbleRequest->cancel();
    m_bubbleRequest->requsetUpdateCountWithIDList(bubbles);
    if (!m_updateRequest) {
        m_updateRequest = std::make_shared<BatchUpdateStrategyRequest>();
        m_updateRequest->delegate = self();
    }
    m_updateRequest->updateStrategyWithIDList(zones);
}

void MyStrategyViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Runs for either request, so the first answer to arrive ends the refresh display while the
    // other may still be pending.
    m_subscribeTableView->stopRefreshing();
    if (&request == m_bubbleRequest.get()) {
        // The answer replaces the whole dictionary, so its counts and stamps are what the next
        // refresh works from.
        m_bubbleDictionary = result.value;
        m_subscribeTableView->reloadData();
        return;
    }
    // An empty or non-array answer brings no records, so the stored zones and the grid stay as
    // they are.
    if (&request != m_updateRequest.get() || !result.value.isArray() || result.value.asArray().empty())
        return;
    storeFreshZones(result.value);
    // storeFreshZones writes to the database and leaves m_subscribeArray alone, so the list must
    // be read again to show the new records.
    loadSubscribedStrategy();
}

// The fresh records replace the stored ones of subscribed zones; each keeps
// its place among the subscriptions.
void MyStrategyViewController::storeFreshZones(const Value& zones)
{
    auto store = DatabaseManager::sharedDatabaseManager();
    for (const Value& record : zones.asArray()) {
        if (!record.isDictionary())
            continue;
        auto fresh = std::make_shared<StrategyDetailInfo>();
        fresh->setAttributesWithDictionary(record);
        auto stored = std::find_if(m_subscribeArray.begin(), m_subscribeArray.end(), [&](const auto& zone) { return zone->ID == fresh->ID; });
        // A zone deleted on this page while the request ran is no longer in the list, so its late
        // record is not written back. A record whose gameCode differs from the stored one is
        // skipped as well.
        if (stored == m_subscribeArray.end() || (*stored)->gameCode != fresh->gameCode)
            continue;
        // Must come before the write, or the stored order value would be replaced by whatever the
        // fresh record holds.
        fresh->sort = (*stored)->sort;
        store->updateStrategyInfo(*fresh);
    }
}

// Serves both requests. The zone list and the counts are not touched, so the grid keeps its
// earlier content.
void MyStrategyViewController::requestFailed_errorCode(RequestHelper&, int32_t)
{
    m_subscribeTableView->stopRefreshingUnRefreshDate();
    m_subscribeTableView->refreshTable();
}

long MyStrategyViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    // Rounds up so that a partly filled last row counts: 7 zones give (7 + 2) / 3 = 3 rows, 3 give
    // 1, and none give 0.
    return (static_cast<long>(m_subscribeArray.size()) + kMyStrategyColumns - 1) / kMyStrategyColumns;
}

CGFloat MyStrategyViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return kRowHeight;
}

long MyStrategyViewController::bubbleCount(const StrategyDetailInfo& zone) const
{
    // The dictionary is keyed by the zone ID as text, the same form the refresh uses to look up
    // stamps.
    return m_bubbleDictionary[std::to_string(zone.ID)]["count"].longValue();
}

std::shared_ptr<UITableViewCell> MyStrategyViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // Null when there is no row to reuse or it has another type; a new one is then made under the
    // same identifier.
    auto row = std::dynamic_pointer_cast<GridViewRow>(tableView.dequeueReusableCellWithIdentifier(kMyStrategyRowIdentifier));
    if (!row) {
        row = std::make_shared<GridViewRow>(UITableViewCellStyle::Default, kMyStrategyRowIdentifier);
        row->setClipsToBounds(false);
        row->setBackgroundColor(UIColor::clearColor());
    }
    row->setCreateCellView([] { return std::make_shared<MyStrategyCell>(); });
    long first = indexPath.row() * kMyStrategyColumns;
    std::vector<std::any> items;
    // The upper bound is clipped to the list size: with 7 zones, row 2 starts at index 6 and gets
    // one item instead of three.
    for (long i = first; i < std::min<long>(first + kMyStrategyColumns, static_cast<long>(m_subscribeArray.size())); ++i)
        items.emplace_back(m_subscribeArray[static_cast<size_t>(i)]);
    // The cells keep these blocks and the page keeps the table, so a strong pointer here would
    // form a cycle.
    std::weak_ptr<MyStrategyViewController> weakSelf = self();
    bool firstRow = indexPath.row() == 0;
    row->showRowCellWithData_handleCell(items, [this, weakSelf, firstRow, first](UIView& view, long i) {
        // Cells start at 21, 123 and 225, leaving 102 - 73 = 29 points between neighbours; the
        // third ends at 298.
        view.setFrame(CGRectMake(21 + 102 * static_cast<CGFloat>(i), 0, MyStrategyCell::kWidth, kRowHeight));
        auto* cell = dynamic_cast<MyStrategyCell*>(&view);
        if (!cell)
            return;
        // The row counts its cells from 0, so first turns that into a place in the list: cell 1 of
        // row 2 is zone 6 + 1 = 7.
        const auto& zone = m_subscribeArray[static_cast<size_t>(first + i)];
        cell->setUpdateCount_isFirst(bubbleCount(*zone), firstRow && i == 0);
        cell->setDidTapCell([weakSelf](const std::shared_ptr<StrategyDetailInfo>& tapped) {
            if (auto page = weakSelf.lock())
                page->openZone(tapped);
        });
        cell->setDidDeleteCell([weakSelf](const std::shared_ptr<StrategyDetailInfo>& deleted) {
            if (auto page = weakSelf.lock())
                page->removeZone(deleted);
        });
    });
    return row;
}

void MyStrategyViewController::openZone(const std::shared_ptr<StrategyDetailInfo>& zone)
{
    // In edit mode a tap on a cell opens nothing, leaving the delete button as the cell's one
    // action.
    if (isEditing() || !zone)
        return;
    auto home = std::make_shared<StrategyHomeViewController>();
    home->setStrategyID(zone->ID);
    home->setTitleString(zone->name);
    auto app = AppDelegate::getAppDelegate();
    if (app && app->navigationConroller())
        app->navigationConroller()->pushViewController_animated(home, true);
}

void MyStrategyViewController::removeZone(const std::shared_ptr<StrategyDetailInfo>& zone)
{
    // The cell has already unsubscribed the zone, so this just takes it off the page. It matches
    // by pointer, not by ID. The reference must not point into m_subscribeArray itself, as erasing
    // shifts the elements; the cell passes its own copy.
    std::erase(m_subscribeArray, zone);
    m_subscribeTableView->reloadData();
    // Deleting the last zone ends edit mode and hides the button.
    handleEditButton();
}

// Both scroll calls are passed on to the tab bar controller, which thereby learns of scrolling
// inside this page; without one they do nothing.
void MyStrategyViewController::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    auto app = AppDelegate::getAppDelegate();
    if (app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewWillBeginDragging(scrollView);
}

void MyStrategyViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    auto app = AppDelegate::getAppDelegate();
    if (app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewDidScroll(scrollView);
}
