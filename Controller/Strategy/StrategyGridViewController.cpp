/*
 * Shows the sub-menus of one parent menu in a table, first from the cache and then from the
 * network. viewDidLoad wires the table and the request, the pull callback sends the request, and
 * its answer replaces the rows through setMenus. Update counts come from the bubble dictionary of
 * the base class, looked up by zone, parent menu and sub-menu. The strategy ID and parent menu ID
 * have to be set before the view loads, since the cache lookup and the refresh key use them.
 * Choosing a row or going back clears the counts.
 */
#include "Controller/Strategy/StrategyGridViewController.h"

#include "Model/Strategy/Menu.h"
#include "Model/Strategy/MenusList.h"
#include "Protocol/Strategy/BubbleRequest.h"
#include "Protocol/Strategy/SubMenuListRequest.h"
#include "UIHelper/PullTableView.h"
#include "platform/foundation/Date.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

#include <cmath>

namespace {

constexpr const char* kCellIdentifier = "Cell";
// The parts of a row are fetched by these tags after reuse, as a plain UITableViewCell has no
// fields for them.
constexpr long kKindTag = 100;
constexpr long kNameTag = 101;
constexpr long kBubbleTag = 102;

const char* kindPicture(int32_t type)
{
    switch (type) {
    case Menu::kNews:
        return "sub_menu_new";
    case Menu::kVideos:
        return "sub_menu_video";
    case Menu::kPictures:
        return "sub_menu_image";
    default:
        return "sub_menu_strategy";
    }
}

std::shared_ptr<UITableViewCell> makeRow()
{
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kCellIdentifier);
    auto kind = std::make_shared<UIImageView>(CGRectMake(15, 15, 30, 30));
    kind->setTag(kKindTag);
    cell->contentView()->addSubview(kind);
    auto name = std::make_shared<UILabel>(CGRectMake(55, 15, 200, 30));
    name->setTag(kNameTag);
    name->setFont(UIFont::systemFontOfSize(15));
    cell->contentView()->addSubview(name);
    auto bubble = std::make_shared<UIButton>(CGRectMake(275, 21, 22, 17));
    bubble->setTag(kBubbleTag);
    // A disabled button takes no tap, which is why setUpdateCount_andBtn fills in the title and
    // picture of the disabled state.
    bubble->setEnabled(false);
    bubble->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    cell->contentView()->addSubview(bubble);
    return cell;
}

} // namespace

StrategyGridViewController::StrategyGridViewController()
    : StrategyBaseViewController("StrategyGridViewController")
{
}

std::string StrategyGridViewController::refreshKey() const
{
    return SubMenuListRequest::refreshKey(strategyID(), m_superMenuID);
}

std::string StrategyGridViewController::pageName() const
{
    return "游戏二级表/" + titleString();
}

void StrategyGridViewController::viewDidLoad()
{
    StrategyBaseViewController::viewDidLoad();
    auto self = std::dynamic_pointer_cast<StrategyGridViewController>(sharedController());
    m_tableView = std::make_shared<PullTableView>(view()->bounds());
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableView->setBackgroundColor(UIColor::clearColor());
    m_tableView->setDataSource(self);
    m_tableView->setDelegate(self);
    m_tableView->setPullDelegate(self);
    view()->addSubview(m_tableView);
    // The counts are loaded before the first reloadData, because the rows read them as they are
    // drawn.
    loadBubbleInfo();
    m_tableView->setRefreshViewHidden(true);
    m_tableView->setLoadMoreViewHidden(true);
    // The request has to exist before loading() below: the pull callback uses it without a check.
    m_subMenuListRequest = std::make_shared<SubMenuListRequest>();
    m_subMenuListRequest->delegate = self;
    m_subMenuListRequest->superMenuID = static_cast<int32_t>(m_superMenuID);
    setMenus(m_subMenuListRequest->getCacheDataWithID_andSuperMenuID(strategyID(), m_superMenuID));
    m_tableView->reloadData();
    // With the date cleared, the age check falls back to 0 and finds the list far beyond the
    // limit, so cached rows do not pass for fresh ones.
    Config::setLastRefreshDate_forKey(std::nullopt, refreshKey());
    loading();
}

void StrategyGridViewController::viewWillAppear(bool animated)
{
    StrategyBaseViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(pageName());
    // Coming back to the page runs the same age check as a return to the app, and a list still
    // fresh is redrawn with newly read counts.
    refreshAfterEnterForeground();
}

void StrategyGridViewController::viewWillDisappear(bool animated)
{
    StrategyBaseViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(pageName());
}

void StrategyGridViewController::refreshAfterEnterForeground()
{
    auto loaded = Config::lastRefreshDateForKey(refreshKey());
    // No stored date counts as 1970, hence as stale. The absolute value makes a date in the
    // future, as after a clock change, stale too once it lies more than 1800 seconds off; 1800
    // exactly is still fresh.
    double age = std::fabs(Date::now().timeIntervalSince1970() - (loaded ? loaded->timeIntervalSince1970() : 0));
    if (age > kRefreshInterval) {
        loading();
        return;
    }
    loadBubbleInfo();
    m_tableView->reloadData();
}

void StrategyGridViewController::navigationBackItemPressed()
{
    changeBubble();
    StrategyBaseViewController::navigationBackItemPressed();
}

void StrategyGridViewController::loading()
{
    m_tableView->startRefreshing();
}

bool StrategyGridViewController::respondsToSelector(std::string_view selector) const
{
    // The selectors named here are optional callbacks this page answers; the base is asked last so
    // that its refreshButtonClicked still counts.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "tapPageToRefreshWhenTableIsEmpty" || StrategyBaseViewController::respondsToSelector(selector);
}

void StrategyGridViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    m_subMenuListRequest->superMenuID = static_cast<int32_t>(m_superMenuID);
    m_subMenuListRequest->getMenuLiswithID_andSuperMenuID(strategyID(), m_superMenuID);
}

void StrategyGridViewController::setMenus(const std::shared_ptr<ModelBase>& menus)
{
    // The old rows go first, so an answer that is no MenusList leaves the table empty. Elements
    // that are no Menu are skipped, which keeps null out of the rows.
    m_dataArray.clear();
    auto list = std::dynamic_pointer_cast<MenusList>(menus);
    if (!list)
        return;
    for (const auto& element : *list) {
        if (auto menu = std::dynamic_pointer_cast<Menu>(element))
            m_dataArray.push_back(menu);
    }
}

void StrategyGridViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (&request != m_subMenuListRequest.get())
        return;
    setMenus(result.model);
    m_tableView->reloadData();
    m_tableView->stopRefreshing();
}

void StrategyGridViewController::requestFailed_errorCode(RequestHelper&, int32_t)
{
    m_tableView->setRequestFailed(true);
    m_tableView->stopRefreshingUnRefreshDate();
    m_tableView->reloadData();
}

long StrategyGridViewController::numberOfSectionsInTableView(UITableView&)
{
    return m_dataArray.empty() ? 0 : 1;
}

long StrategyGridViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_dataArray.size());
}

CGFloat StrategyGridViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return 60;
}

long StrategyGridViewController::subMenuCount(int32_t subMenuId) const
{
    const Value& menus = bubbleDictionary()[std::to_string(strategyID())]["menu"];
    if (!menus.isArray())
        return 0;
    // The dictionary nests by zone, parent menu and sub-menu. If two parents carry the ID the last
    // is taken; a missing level gives 0, which hides the bubble.
    const Value* parent = nullptr;
    for (const Value& item : menus.asArray()) {
        if (item["id"].longValue() == m_superMenuID)
            parent = &item;
    }
    if (!parent || !(*parent)["menu"].isArray())
        return 0;
    for (const Value& item : (*parent)["menu"].asArray()) {
        if (item["id"].longValue() == subMenuId)
            return item["count"].longValue();
    }
    return 0;
}

void StrategyGridViewController::setUpdateCount_andBtn(long count, UIButton& bubble)
{
    auto title = BubbleRequest::bubbleTitle(count);
    bubble.setHidden(!title);
    if (!title)
        return;
    // Width and left edge change together to keep the right edge at 297: 275 + 22 for one digit,
    // 267 + 30 for two, 263 + 34 from 100 on.
    CGFloat width = count >= 100 ? 34 : count >= 10 ? 30 : 22;
    CGFloat x = count >= 100 ? 263 : count >= 10 ? 267 : 275;
    const char* picture = count >= 100 ? "bubble_big" : count >= 10 ? "bubble_mid" : "bubble_small";
    CGRect frame = bubble.frame();
    bubble.setFrame(CGRectMake(x, frame.origin.y, width, frame.size.height));
    bubble.setTitle_forState(*title, UIControlStateNormal);
    bubble.setTitle_forState(*title, UIControlStateDisabled);
    bubble.setBackgroundImage_forState(UIImage::imageNamed(picture), UIControlStateDisabled);
}

std::shared_ptr<UITableViewCell> StrategyGridViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = makeRow();
    const auto& menu = m_dataArray.at(static_cast<size_t>(indexPath.row()));
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    cell->setBackgroundColor(UIColor::whiteColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto* bubble = dynamic_cast<UIButton*>(cell->viewWithTag(kBubbleTag));
    long count = subMenuCount(menu->ID);
    // The arrow gives way to the bubble at the right end of the row. It is set anew above on each
    // draw, because a reused row keeps its last accessory.
    if (count != 0)
        cell->setAccessoryType(UITableViewCellAccessoryType::None);
    if (bubble)
        setUpdateCount_andBtn(count, *bubble);
    if (auto* kind = dynamic_cast<UIImageView*>(cell->viewWithTag(kKindTag)))
        kind->setImage(UIImage::imageNamed(kindPicture(menu->type)));
    if (auto* name = dynamic_cast<UILabel*>(cell->viewWithTag(kNameTag)))
        name->setText(menu->name);
    return cell;
}

void StrategyGridViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    if (indexPath.row() < 0 || indexPath.row() >= static_cast<long>(m_dataArray.size()))
        return;
    auto menu = m_dataArray[static_cast<size_t>(indexPath.row())];
    // pushWithTypt gets just the type and opens the page for the menu held here, so menu, ID and
    // link are set first.
    setMenuID(menu->ID);
    setMenu(menu);
    setUrlLink(menu->pageUrl);
    changeBubble();
    pushWithTypt(menu->type);
}

void StrategyGridViewController::changeBubble()
{
    // The call names the zone, not the parent menu. The dictionary is read again right after, so
    // that the next draw shows the changed counts.
    bubbleRequest()->clearSubMenuCountsWithStrategyID(strategyID());
    loadBubbleInfo();
}
