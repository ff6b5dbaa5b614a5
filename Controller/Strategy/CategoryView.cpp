/*
 * Runs the one shared menu panel that slides down over a page and leads to the screens of a
 * strategy zone. refreshTableViewWithCategory turns the menus into parallel arrays, one entry per
 * section, from which the table methods build headers and rows of three sub-menus. At most one
 * section is unfolded, named by m_expandedSectionIndex, with -1 for none. Opening and closing meet
 * in setCategoryOpen_withAnimation, which does nothing until menus have been given. A tap on a
 * header or sub-menu closes the panel and goes through pushWithMenu to the first zone home on the
 * navigation stack.
 */
#include "Controller/Strategy/CategoryView.h"

#include "Controller/Strategy/CatagoryViewCell.h"
#include "Controller/Strategy/CatagoryViewHeader.h"
#include "Controller/Strategy/StrategyHomeViewController.h"
#include "Model/Strategy/Menu.h"
#include "Model/Strategy/MenusList.h"
#include "Model/Video/Column.h"
#include "UIHelper/GridViewRow.h"
#include "UIHelper/PopMenu.h"
#include "UIHelper/PopMenuWatch.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Category/UIImage+ImageEffects.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIViewAnimator.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"
#include "shell/Window.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Rows are made and dequeued under the same identifier, so that a row that has scrolled away can
// be used again.
constexpr const char* kRowIdentifier = "reuse_tableview";
constexpr long kColumns = 3;
// The first row is 16 higher than the others (41 + 16 = 57), which leaves room above its cells;
// the y in tableView_cellForRowAtIndexPath has to match.
constexpr CGFloat kFirstRowHeight = 57;
constexpr CGFloat kRowHeight = 41;
constexpr CGFloat kHeaderHeight = 45;
constexpr long kLineTag = 40;

// Never destroyed: the menu may outlive the window and the screen at exit.
std::shared_ptr<CategoryView>& sharedSlot()
{
    static auto* shared = new std::shared_ptr<CategoryView>();
    return *shared;
}

bool hasSubMenus(const Menu& menu)
{
    return menu.subMenus && menu.subMenus->count() > 0;
}

std::vector<std::shared_ptr<Menu>> subMenusOf(const Menu& menu)
{
    std::vector<std::shared_ptr<Menu>> menus;
    if (!menu.subMenus)
        return menus;
    for (const auto& element : menu.subMenus->array) {
        // Elements that are not a Menu are skipped. Rows and tap targets are both built from this
        // list, so their indexes agree.
        if (auto sub = std::dynamic_pointer_cast<Menu>(element))
            menus.push_back(sub);
    }
    return menus;
}

std::shared_ptr<Column> columnOfMenu(const Menu& menu)
{
    auto column = std::make_shared<Column>();
    column->name = menu.name;
    column->columnId = menu.ID;
    // Column keeps the type as text, so a menu type of 3 becomes "3".
    column->type = std::to_string(menu.type);
    column->picUrl = menu.picUrl;
    column->newsType = menu.newsType;
    column->pageUrl = menu.pageUrl;
    column->apkUrl = menu.apkUrl;
    column->strategyId = menu.strategyId;
    column->parentId = menu.parentId;
    return column;
}

bool leftOutOfMenu(const Menu& menu)
{
    return menu.type == Menu::kStrategyApp || menu.type == Menu::kGameDownload;
}

// The first zone home on the app's navigation stack.
std::shared_ptr<StrategyHomeViewController> firstZoneHome()
{
    auto app = AppDelegate::getAppDelegate();
    if (!app || !app->navigationConroller())
        return nullptr;
    for (const auto& screen : app->navigationConroller()->viewControllers()) {
        if (auto home = std::dynamic_pointer_cast<StrategyHomeViewController>(screen))
            return home;
    }
    return nullptr;
}

} // namespace

CategoryView::CategoryView()
    : UIView(UIScreen::mainScreen().bounds())
{
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    m_categoryView = std::make_shared<UIView>(CGRectMake(0, 0, width, kTop));
    m_categoryView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_contentTableView = std::make_shared<PullTableView>(CGRectMake(0, 0, width, 0));
    // The list stretches with the panel, while the handle keeps its height and stays at the lower
    // edge through its flexible top margin.
    m_contentTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_contentTableView->setBackgroundColor(UIColor::clearColor());
    m_contentTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_categoryView->addSubview(m_contentTableView);
    m_handleView = std::make_shared<UIView>(CGRectMake(0, 0, width, kHandleHeight));
    m_handleView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    auto grip = std::make_shared<UIView>(CGRectMake(width / 2 - 20, kHandleHeight / 2 - 2, 40, 4));
    grip->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
    grip->setBackgroundColor(colorWithHexString("#cccccc").value_or(UIColor::lightGrayColor()));
    grip->setCornerRadius(2);
    m_handleView->addSubview(grip);
    // The gesture blocks may use a bare this because the handle that keeps them belongs to this
    // view.
    m_handleView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { btnOpenTap(); }));
    m_handleView->addGestureRecognizer(std::make_shared<UIPanGestureRecognizer>([this](UIGestureRecognizer& pan) {
        if (auto* drag = dynamic_cast<UIPanGestureRecognizer*>(&pan))
            btnOpenPan(*drag);
    }));
    m_categoryView->addSubview(m_handleView);
    addSubview(m_categoryView);
    // Has to come last, as it sets up the list and the panel made above.
    awakeFromNib();
}

void CategoryView::awakeFromNib()
{
    // The menu is given as a whole, so the list needs neither pull-to-refresh nor load-more.
    m_contentTableView->setRefreshViewHidden(true);
    m_contentTableView->setLoadMoreViewHidden(true);
    CGRect screen = UIScreen::mainScreen().bounds();
    setFrame(CGRectMake(screen.origin.x, screen.origin.y, screen.size.width, kTop));
    setBackgroundColor(UIColor::clearColor());
    m_categoryView->setAlpha(0.9);
    m_categoryView->setBackgroundColor(colorWithHexString("#FFFFFF").value_or(UIColor::whiteColor()));
    m_isOpen = false;
    m_expandedSectionIndex = -1;
}

std::shared_ptr<CategoryView> CategoryView::self()
{
    return std::static_pointer_cast<CategoryView>(sharedView());
}

std::shared_ptr<CategoryView> CategoryView::sharedCatagoryView()
{
    auto& shared = sharedSlot();
    if (!shared) {
        shared = std::make_shared<CategoryView>();
        // Connected here and not in the constructor, because the shared pointer to the menu exists
        // only after make_shared returns.
        shared->m_contentTableView->setDataSource(shared);
        shared->m_contentTableView->setDelegate(shared);
        shared->m_contentTableView->setPullDelegate(shared);
    }
    return shared;
}

bool CategoryView::isCategoryOpen()
{
    const auto& shared = sharedSlot();
    // Goes by the superview and not by m_isOpen, so a menu still sliding shut counts as open until
    // the slide has ended and it is removed. Asking never creates the menu.
    return shared && shared->superview();
}

void CategoryView::dispose()
{
    // Moving the pointer out empties the slot first: from here on the static queries see no menu,
    // and the next sharedCatagoryView makes a new one. The local pointer keeps the old menu alive
    // through the steps below.
    auto shared = std::move(sharedSlot());
    if (!shared)
        return;
    // Drops a scroll that scrllToSection may still have waiting.
    RunLoop::main().cancelPreviousPerformRequests(shared.get());
    shared->removeFromSuperview();
}

bool CategoryView::hasUnfoldedSection()
{
    const auto& shared = sharedSlot();
    // CatagoryViewHeader asks this to decide whether to animate its arrow, so the index must still
    // have its old value while the header handles the tap.
    return shared && shared->m_expandedSectionIndex != -1;
}

void CategoryView::openCategory(UIView& page, const PopMenuWatch& watch)
{
    if (watch.menuPoped() || PopMenu::isShown())
        PopMenu::dismissMenu();
    auto menu = sharedCatagoryView();
    // The call is a switch: with the menu on the window it closes it and stops there.
    if (isCategoryOpen()) {
        menu->closeWithAnimation(true);
        menu->setGetCategoryState(nullptr);
        return;
    }
    // The picture of the page is taken before the menu opens, so the menu is not in it.
    menu->setBlurImage(imageFromView(page));
    std::weak_ptr<CategoryView> weakMenu = menu;
    // Weak, since the block is stored in the menu itself and a strong pointer would keep the menu
    // alive for good.
    menu->setGetCategoryState([weakMenu](bool open) {
        auto shown = weakMenu.lock();
        if (!open && shown)
            shown->setGetCategoryState(nullptr);
    });
    menu->open();
}

void CategoryView::closeShared(bool animated)
{
    if (auto& shared = sharedSlot()) {
        shared->closeWithAnimation(animated);
        shared->setGetCategoryState(nullptr);
    }
}

void CategoryView::closeIfOpen()
{
    if (isCategoryOpen())
        sharedSlot()->closeWithAnimation(false);
}

void CategoryView::refreshTableViewWithCategory(std::vector<std::shared_ptr<Menu>> menus)
{
    // Null entries go as well, which lets the later code use the entries of m_menuArray without
    // checking them.
    std::erase_if(menus, [](const std::shared_ptr<Menu>& menu) { return !menu || leftOutOfMenu(*menu); });
    m_menuArray = std::move(menus);
    if (!m_menuArray.empty()) {
        // Both arrays are rebuilt in the order of m_menuArray, so a section number means the same
        // menu in all three. A menu without sub-menus still adds an empty entry to keep them in
        // step.
        m_headerCategoryDataArray.clear();
        m_subCategoryDataArray.clear();
        for (const auto& menu : m_menuArray) {
            m_headerCategoryDataArray.push_back(columnOfMenu(*menu));
            std::vector<std::shared_ptr<Column>> subs;
            for (const auto& sub : subMenusOf(*menu))
                subs.push_back(columnOfMenu(*sub));
            m_subCategoryDataArray.push_back(std::move(subs));
        }
    }
    // The section count comes from m_menuArray, so an empty list shows no sections.
    m_contentTableView->reloadData();
}

void CategoryView::setCategoryOpen_withAnimation(bool open, bool animated)
{
    if (m_menuArray.empty())
        return;
    // Calls a copy, because the block may clear m_getCategoryState while it runs, as the one from
    // openCategory does on closing.
    if (auto told = m_getCategoryState)
        told(open);
    CGFloat target = 0;
    if (open) {
        // The layout is set only when the menu is not on the window. One that is half shut or was
        // dragged keeps its place and slides on from there.
        if (!superview()) {
            CGRect screen = UIScreen::mainScreen().bounds();
            CGFloat height = screen.size.height - kTop;
            setFrame(CGRectMake(0, kTop, screen.size.width, height));
            // The panel starts its own height above its resting place, and the slide brings y from
            // -height to 0.
            m_categoryView->setFrame(CGRectMake(0, -height, screen.size.width, height));
            // The list and the handle share the panel: the handle takes the lowest kHandleHeight
            // and the list the rest.
            m_contentTableView->setFrame(CGRectMake(0, 0, screen.size.width, height - kHandleHeight));
            m_handleView->setFrame(CGRectMake(0, height - kHandleHeight, screen.size.width, kHandleHeight));
            setHidden(false);
            auto app = AppDelegate::getAppDelegate();
            if (app && app->window())
                app->window()->addSubview(sharedView());
        }
    } else {
        target = -m_categoryView->frame().size.height;
    }
    // Set before the slide starts, because the completion block reads it to tell whether the menu
    // is still meant to close.
    m_isOpen = open;
    std::weak_ptr<CategoryView> weakSelf = self();
    // Without animation the same call runs with a duration of 0, so that a closing menu is still
    // removed by the completion block.
    UIView::animateWithDuration_delay_options_animations_completion(animated ? kSlideDuration : 0, 0, UIViewAnimationOptionCurveEaseOut,
        [weakSelf, target] {
            if (auto menu = weakSelf.lock()) {
                CGRect frame = menu->m_categoryView->frame();
                frame.origin.y = target;
                menu->m_categoryView->setFrame(frame);
            }
        },
        [weakSelf](bool) {
            auto menu = weakSelf.lock();
            // A menu opened again during its closing slide must stay on the window.
            if (!menu || menu->m_isOpen)
                return;
            menu->removeFromSuperview();
            menu->m_getCategoryState = nullptr;
        });
}

void CategoryView::btnOpenTap()
{
    closeWithAnimation(true);
}

void CategoryView::btnOpenPan(UIPanGestureRecognizer& pan)
{
    switch (pan.state()) {
    case UIGestureRecognizerState::Changed: {
        CGPoint moved = pan.translationInView(this);
        CGRect frame = m_categoryView->frame();
        // The limit of 0 stops the panel from being pulled below its resting place; it can only be
        // pushed up.
        frame.origin.y = std::min<CGFloat>(0, frame.origin.y + moved.y);
        m_categoryView->setFrame(frame);
        // Resetting the translation makes each step relative to the last. Otherwise the whole
        // distance would be added again at every change.
        pan.setTranslation_inView(CGPointZero, this);
        return;
    }
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled: {
        CGRect frame = m_categoryView->frame();
        // The nearer end wins. For a panel 400 high, letting go at y = -150 opens it again (150 <
        // 200), while -250 closes it.
        setCategoryOpen_withAnimation(std::fabs(frame.origin.y) < frame.size.height / 2, true);
        return;
    }
    default:
        return;
    }
}

void CategoryView::pushWithMenu(const std::shared_ptr<Menu>& menu)
{
    // Choosing the menu that was pushed last does nothing, so the same screen is not pushed twice
    // in a row.
    if (!menu || menu->ID == m_selectedMenuID)
        return;
    auto home = firstZoneHome();
    if (!home)
        return;
    // Screens above the zone home go first, without animation, so that the new one lands directly
    // on the home.
    if (auto* navigation = home->navigationController())
        navigation->popToViewController_animated(home.get(), false);
    // Recorded only once a home has been found; a choice that led nowhere can be made again.
    m_selectedMenuID = menu->ID;
    home->pushWithMenu(menu);
}

// ---- The list ------------------------------------------------------------

long CategoryView::rowCountOfSection(long section) const
{
    if (section < 0 || section >= static_cast<long>(m_subCategoryDataArray.size()))
        return 0;
    long subs = static_cast<long>(m_subCategoryDataArray[static_cast<size_t>(section)].size());
    // Rounds up to whole rows: 3 sub-menus take 1 row, 4 take 2 and none take 0.
    return (subs + kColumns - 1) / kColumns;
}

std::vector<NSIndexPath> CategoryView::rowsOfSection(long section) const
{
    std::vector<NSIndexPath> rows;
    for (long row = 0; row < rowCountOfSection(section); ++row)
        rows.push_back(NSIndexPath::indexPathForRow_inSection(row, section));
    return rows;
}

long CategoryView::numberOfSectionsInTableView(UITableView&)
{
    return static_cast<long>(m_menuArray.size());
}

long CategoryView::tableView_numberOfRowsInSection(UITableView&, long section)
{
    // Folded sections report no rows, so m_expandedSectionIndex has to change together with each
    // insertion or deletion of rows.
    return section == m_expandedSectionIndex ? rowCountOfSection(section) : 0;
}

CGFloat CategoryView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    return indexPath.row() == 0 ? kFirstRowHeight : kRowHeight;
}

CGFloat CategoryView::tableView_heightForHeaderInSection(UITableView&, long section)
{
    if (section < 0 || section >= static_cast<long>(m_menuArray.size()))
        return 0;
    return leftOutOfMenu(*m_menuArray[static_cast<size_t>(section)]) ? 0 : kHeaderHeight;
}

std::shared_ptr<UIView> CategoryView::tableView_viewForHeaderInSection(UITableView& tableView, long section)
{
    if (section < 0 || section >= static_cast<long>(m_menuArray.size()))
        return nullptr;
    auto header = std::make_shared<CatagoryViewHeader>(CGRectMake(0, 0, 320, 44));
    // These three calls keep the order the header needs: the sub-menu flag, then the data, then
    // the open state.
    header->setIndex_withHasSubCategory(section, hasSubMenus(*m_menuArray[static_cast<size_t>(section)]));
    header->updateData(m_headerCategoryDataArray[static_cast<size_t>(section)]);
    header->setOpen(section == m_expandedSectionIndex);
    std::weak_ptr<CategoryView> weakSelf = self();
    header->setButtonOpenTap([weakSelf](UIButton& button) {
        if (auto menu = weakSelf.lock())
            menu->btnOpenHeaderTap(button);
    });
    if (section == numberOfSectionsInTableView(tableView) - 1) {
        // The last section's line begins at the left edge instead of being indented by 12.
        if (auto* line = header->viewWithTag(CatagoryViewHeader::kLineTag)) {
            CGRect frame = line->frame();
            frame.origin.x = 0;
            line->setFrame(frame);
        }
    }
    return header;
}

void CategoryView::btnOpenHeaderTap(UIButton& button)
{
    long section = button.tag();
    if (section < 0 || section >= static_cast<long>(m_menuArray.size()))
        return;
    // The shared pointer is copied, so the menu lasts to the end of this method even if the array
    // is replaced on the way.
    auto menu = m_menuArray[static_cast<size_t>(section)];
    // The header has already flipped the button, so selected means the user wants the section
    // unfolded.
    bool unfold = button.isSelected();
    if (!hasSubMenus(*menu)) {
        // A menu without sub-menus has nothing to unfold, so the mark set by the tap is taken back
        // before its screen opens.
        button.setSelected(false);
        closeWithAnimation(true);
        pushWithMenu(menu);
    } else {
        // Folds the section that was open by a reload. The table then knows of no rows, and the
        // insertion that follows starts from a matching count.
        if (unfold && m_expandedSectionIndex != -1) {
            m_expandedSectionIndex = -1;
            m_contentTableView->reloadData();
        }
        setSectionExpanded_atIndex(unfold, section);
    }
    if (auto home = firstZoneHome())
        home->updatebubbleCountWithMenuID(menu->ID);
}

void CategoryView::setSectionExpanded_atIndex(bool expanded, long section)
{
    auto rows = rowsOfSection(section);
    // No rows means nothing to insert or delete, and the index keeps its value.
    if (rows.empty())
        return;
    if (expanded) {
        // The index changes before the table is told, because the table asks
        // tableView_numberOfRowsInSection for the new count during the update. The same holds for
        // the deletion below.
        m_expandedSectionIndex = static_cast<int32_t>(section);
        m_contentTableView->insertRowsAtIndexPaths_withRowAnimation(rows, UITableViewRowAnimation::Middle);
        scrllToSection(section);
        return;
    }
    m_expandedSectionIndex = -1;
    m_contentTableView->deleteRowsAtIndexPaths_withRowAnimation(rows, UITableViewRowAnimation::Middle);
}

void CategoryView::scrllToSection(long section)
{
    // Only the latest request counts: unfolding two sections in quick succession scrolls once, to
    // the second.
    RunLoop::main().cancelPreviousPerformRequests(this);
    std::weak_ptr<CategoryView> weakSelf = self();
    // The delay of 0 puts the scroll off to a later turn of the run loop, after the insertion has
    // been handled.
    RunLoop::main().performAfterDelay(std::weak_ptr<void>(weakSelf), 0, [weakSelf, section] {
        auto menu = weakSelf.lock();
        // The section may have been folded again by then, and its row 0 would no longer exist.
        if (!menu || menu->m_expandedSectionIndex != section)
            return;
        menu->m_contentTableView->scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath::indexPathForRow_inSection(0, section),
            UITableViewScrollPosition::Top, true);
    });
}

std::shared_ptr<UITableViewCell> CategoryView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto row = std::dynamic_pointer_cast<GridViewRow>(tableView.dequeueReusableCellWithIdentifier(kRowIdentifier));
    if (!row) {
        row = std::make_shared<GridViewRow>(UITableViewCellStyle::Default, kRowIdentifier);
        row->setBackgroundColor(UIColor::clearColor());
        // The line is added once, when the row is made, and found again by its tag when the row is
        // reused.
        auto line = std::make_shared<UIImageView>(CGRectMake(12, kRowHeight - 1, 320, 1));
        line->setImage(UIImage::imageNamed("strategy_category_line.png"));
        line->setTag(kLineTag);
        row->addSubview(line);
    }
    row->setCreateCellView([] { return std::make_shared<CatagoryViewCell>(); });
    long section = indexPath.section();
    long rowIndex = indexPath.row();
    long rows = rowCountOfSection(section);
    if (auto* line = row->viewWithTag(kLineTag)) {
        // Only the last row of a section shows the line. It sits at the row's lower edge: y = 56
        // when the only row is the tall first one, otherwise 40.
        line->setHidden(rowIndex != rows - 1);
        line->setFrame(CGRectMake(12, rows == 1 ? kFirstRowHeight - 1 : kRowHeight - 1, 320, 1));
    }
    if (section < 0 || section >= static_cast<long>(m_subCategoryDataArray.size()))
        return row;
    const auto& subs = m_subCategoryDataArray[static_cast<size_t>(section)];
    auto menus = subMenusOf(*m_menuArray[static_cast<size_t>(section)]);
    std::vector<std::any> items;
    // Row 1 of a section with 5 sub-menus takes the indexes 3 and 4; the smaller of the two limits
    // ends a short last row.
    for (long i = rowIndex * kColumns; i < std::min<long>(static_cast<long>(subs.size()), (rowIndex + 1) * kColumns); ++i)
        items.emplace_back(subs[static_cast<size_t>(i)]);
    std::weak_ptr<CategoryView> weakSelf = self();
    CGFloat y = rowIndex == 0 ? 16 : 0;
    row->showRowCellWithData_handleCell(items, [weakSelf, menus, rowIndex, y](UIView& view, long i) {
        // The cells start at 17.75, 118.5 and 219.25. With a width of 83 that leaves 17.75 between
        // them and at both sides of a 320 wide row.
        view.setFrame(CGRectMake(17.75 + 100.75 * static_cast<CGFloat>(i), y, CatagoryViewCell::kWidth, kRowHeight));
        auto* cell = dynamic_cast<CatagoryViewCell*>(&view);
        // i counts within the row, so the second cell of row 1 is sub-menu 1 * 3 + 1 = 4.
        size_t index = static_cast<size_t>(rowIndex * kColumns + i);
        if (!cell || index >= menus.size())
            return;
        std::shared_ptr<Menu> sub = menus[index];
        // The block holds its own Menu, so a tap leads to the sub-menu shown in the cell even if
        // the arrays have been refreshed since.
        cell->setDidTapSubColumn([weakSelf, sub](const std::shared_ptr<Column>&) {
            auto menu = weakSelf.lock();
            if (!menu)
                return;
            menu->closeWithAnimation(true);
            menu->pushWithMenu(sub);
        });
    });
    return row;
}
