#pragma once

#include "UIHelper/PullTableViewDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Column;
class Menu;
class PopMenuWatch;
class PullTableView;
class UIButton;
class UIImage;
class UIPanGestureRecognizer;

// The slide-out menu of a strategy zone: a panel that drops down under the
// navigation bar over whichever page of the zone shows, with one section
// per menu of the zone; a menu with sub-menus unfolds them as buttons,
// three to a row. Choosing an entry goes back to the zone home and opens
// that menu there. One instance serves the whole app: the zone home fills
// it and drops it when the player leaves the zone.
class CategoryView : public UIView, public PullTableViewDelegate, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr CGFloat kTop = 64;
    static constexpr CGFloat kHandleHeight = 30;
    static constexpr double kSlideDuration = 0.3;

    CategoryView();

    static std::shared_ptr<CategoryView> sharedCatagoryView();
    // Whether the shared menu is in the window (a closing slide counts).
    static bool isCategoryOpen();
    static void dispose();
    // Whether the shared menu exists and has a section unfolded.
    static bool hasUnfoldedSection();

    // What the category button of a zone page does: dismisses a shown
    // pop-up menu, then closes the open category menu or opens it over the
    // page.
    static void openCategory(UIView& page, const PopMenuWatch& watch);
    // What the "more" button of a zone page does first.
    static void closeShared(bool animated);
    // What back does on a zone page: closes the open menu at once.
    static void closeIfOpen();

    void refreshTableViewWithCategory(std::vector<std::shared_ptr<Menu>> menus);
    void open() { setCategoryOpen_withAnimation(true, true); }
    void closeWithAnimation(bool animated) { setCategoryOpen_withAnimation(false, animated); }
    void setCategoryOpen_withAnimation(bool open, bool animated);
    void setGetCategoryState(std::function<void(bool)> block) { m_getCategoryState = std::move(block); }
    void setBlurImage(std::shared_ptr<UIImage> image) { m_blurImage = std::move(image); }
    void setSelectedMenuID(int32_t menuId) { m_selectedMenuID = menuId; }
    int32_t selectedMenuID() const { return m_selectedMenuID; }
    int32_t expandedSectionIndex() const { return m_expandedSectionIndex; }
    bool isOpen() const { return m_isOpen; }
    const std::vector<std::shared_ptr<Menu>>& menuArray() const { return m_menuArray; }
    const std::shared_ptr<PullTableView>& contentTableView() const { return m_contentTableView; }
    const std::shared_ptr<UIView>& categoryView() const { return m_categoryView; }
    const std::shared_ptr<UIView>& handleView() const { return m_handleView; }

    void btnOpenTap();
    void btnOpenPan(UIPanGestureRecognizer& pan);
    void pushWithMenu(const std::shared_ptr<Menu>& menu);

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void awakeFromNib();
    void btnOpenHeaderTap(UIButton& button);
    void setSectionExpanded_atIndex(bool expanded, long section);
    void scrllToSection(long section);
    std::vector<NSIndexPath> rowsOfSection(long section) const;
    long rowCountOfSection(long section) const;
    std::shared_ptr<CategoryView> self();

    std::shared_ptr<PullTableView> m_contentTableView;
    std::shared_ptr<UIView> m_categoryView;
    std::shared_ptr<UIView> m_handleView;
    std::vector<std::shared_ptr<Menu>> m_menuArray;
    std::vector<std::shared_ptr<Column>> m_headerCategoryDataArray;
    std::vector<std::vector<std::shared_ptr<Column>>> m_subCategoryDataArray;
    int32_t m_expandedSectionIndex = -1;
    int32_t m_selectedMenuID = 0;
    std::function<void(bool)> m_getCategoryState;
    std::shared_ptr<UIImage> m_blurImage;
    bool m_isOpen = false;
};
