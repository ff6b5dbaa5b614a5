#pragma once

#include "Controller/PCGame/PCGameHelperDelegate.h"
#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "shell/BaseUIViewController.h"

#include <array>
#include <memory>
#include <string>

class CustomSegmentedControl;
class PCViewLogic;
class PullTableView;
class QGViewLogic;
class SSGameSystemView;

// The rank screen with two tabs under a segmented title: "手游" (the three
// mobile rank lists, run by the rank-table logic) and "端游" (the two PC
// rank lists, run by the PC rank logic). Each tab is a list bar over a pager of pull tables; the
// shown tab fills the screen.
class GTopViewController : public BaseUIViewController, public CustomSegmentedControlDelegate, public PCGameHelperDelegate {
public:
    static constexpr long kNoList = 127;
    static constexpr long kMobileTab = 0;
    static constexpr long kPCTab = 1;
    static constexpr long kPCLists = 2;

    GTopViewController();

    // The mobile list (0..2) the screen opens on; set before the view loads.
    long index() const { return m_index; }
    void setIndex(long index) { m_index = index; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    void qgChangeIndex(long index);
    void pcChangeIndex(long index);
    void loadQGData();
    void loadPCData();
    void loadQGTableViewIndex(long index);
    void loadPCTableViewIndex(long index);

    std::string shangbaoKey();
    std::string shangbaoSegmentIndex(long tab) const;
    static std::string shangbaoRankIndex(long index);

    const std::shared_ptr<QGViewLogic>& qgLogic();
    const std::shared_ptr<SSGameSystemView>& qgView() const { return m_qgView; }
    const std::shared_ptr<SSGameSystemView>& pcView() const { return m_pcView; }
    const std::shared_ptr<CustomSegmentedControl>& segmentControl();
    // The PC tab's tables: the new-games list, then the main list.
    PullTableView* pcTableViewIndex(long index) const;
    const std::shared_ptr<PCViewLogic>& pcLogic() const { return m_pcLogic; }
    void searchBtnPressed();
    // The marks of the PC games arrived: the shown PC list redraws.
    void requestAllFinishPC() override;

private:
    const std::string& entranceName();
    SSGameSystemView& tabView(long tab) const;
    void makePCLogic();
    // The steps a list change in either tab shares: the pager moves and the
    // tap, the page start and the end of the earlier list are reported.
    void changeList(long tab, long index, long& beforeIndex);
    std::string listTitle(long tab, long index) const;

    std::shared_ptr<SSGameSystemView> m_qgView;
    std::shared_ptr<SSGameSystemView> m_pcView;
    std::shared_ptr<QGViewLogic> m_qgLogic;
    std::shared_ptr<PCViewLogic> m_pcLogic;
    std::shared_ptr<CustomSegmentedControl> m_segmentControl;
    std::string m_entranceName;
    long m_index = 0;
    long m_beforeIndex = kMobileTab;
    long m_pcBeforeIndex = kNoList;
    long m_qgBeforeIndex = kNoList;
};
