#pragma once

#include "Controller/Game/GameTabsViewController.h"

#include <array>
#include <memory>
#include <string>

class CustomSegmentedControl;
class PCViewLogic;
class PullTableView;
class QGViewLogic;

// The rank screen with two tabs under a segmented title: "手游" (the three
// mobile rank lists, run by the rank-table logic) and "端游" (the two PC
// rank lists, run by the PC rank logic). Each tab is a list bar over a pager of pull tables; the
// shown tab fills the screen.
class GTopViewController : public GameTabsViewController {
public:
    static constexpr long kNoList = 127;
    static constexpr long kPCLists = 2;

    GTopViewController();

    // The mobile list (0..2) the screen opens on; set before the view loads.
    long index() const { return m_index; }
    void setIndex(long index) { m_index = index; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void qgChangeIndex(long index);
    void pcChangeIndex(long index);
    void loadQGData();
    void loadPCData();
    void loadQGTableViewIndex(long index);
    void loadPCTableViewIndex(long index);

    std::string shangbaoKey();
    std::string shangbaoSegmentIndex(long tab) const override;
    static std::string shangbaoRankIndex(long index);

    const std::shared_ptr<QGViewLogic>& qgLogic();
    const std::shared_ptr<SSGameSystemView>& qgView() const { return tabViewOf(kMobileTab); }
    const std::shared_ptr<SSGameSystemView>& pcView() const { return tabViewOf(kPCTab); }
    const std::shared_ptr<CustomSegmentedControl>& segmentControl();
    // The PC tab's tables: the new-games list, then the main list.
    PullTableView* pcTableViewIndex(long index) const;
    const std::shared_ptr<PCViewLogic>& pcLogic() const { return m_pcLogic; }
    void searchBtnPressed();

private:
    PullTableView* tableOfTab(long tab, long list) const override;
    void loadTab(long tab) override;
    std::string shownPageName() override { return shangbaoKey(); }
    const std::string& entranceName();
    void makePCLogic();
    // The steps a list change in either tab shares: the pager moves and the
    // tap, the page start and the end of the earlier list are reported.
    void changeList(long tab, long index, long& beforeIndex);
    std::string listTitle(long tab, long index) const;

    std::shared_ptr<QGViewLogic> m_qgLogic;
    std::shared_ptr<PCViewLogic> m_pcLogic;
    std::shared_ptr<CustomSegmentedControl> m_segmentControl;
    std::string m_entranceName;
    long m_index = 0;
    long m_pcBeforeIndex = kNoList;
    long m_qgBeforeIndex = kNoList;
};
