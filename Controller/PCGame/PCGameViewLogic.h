#pragma once

#include "Controller/Game/ClassifySelectViewDelegate.h"
#include "Controller/PCGame/PCGameListLogic.h"

#include <array>
#include <optional>

class ClassifySelectView;

// The PC tab of the game library: the online total (list 0), the new games
// (1), the games in operation (2) and the find-games list (3) filtered by
// five groups of the category tree in a fold-out panel that is the
// list's header. Rows are the library's hand-drawn game rows.
class PCGameViewLogic : public PCGameListLogic, public ClassifySelectViewDelegate {
public:
    static constexpr long kLists = 4;
    static constexpr long kFindGames = 3;
    static constexpr size_t kFilterGroups = 5;
    static constexpr CGFloat kPanelHeight = 200;

    static std::shared_ptr<PCGameViewLogic> create(BaseUIViewController* controller);
    explicit PCGameViewLogic(BaseUIViewController* controller);

    // List 3's request follows the filter choice; none while the choice
    // does not name five valid options.
    std::shared_ptr<PCGameListRequest> pcListRequestIndex(long index) override;
    // The option values of the five groups, none when a group is missing or
    // its chosen row is out of range.
    std::optional<std::array<long, kFilterGroups>> chosenValues() const;

    const Array& zhaoyouxiItems() const { return m_zhaoyouxiItems; }
    void setZhaoyouxiItems(Array items) { m_zhaoyouxiItems = std::move(items); }
    const Array& userSelectArray() const { return m_userSelectArray; }
    const std::shared_ptr<ClassifySelectView>& selectView() const { return m_selectView; }
    void showSelectView();
    void hideSelectView();

    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    long numberOfSectionsInClassifySelectView() override;
    long numberOfRowsInSection(long section) override;
    std::string titleForRowAtIndexPath(const NSIndexPath& indexPath) override;
    void selectRowAtWord(const std::string& word) override;
    void selectRowAtIndexPath_selectArray(const NSIndexPath& indexPath, const Array& selection) override;

private:
    Array m_zhaoyouxiItems;
    Array m_userSelectArray { 0, 0, 0, 0, 0, 0 };
    std::shared_ptr<ClassifySelectView> m_selectView;
    CGFloat m_lastContentOffset = 0;
};
