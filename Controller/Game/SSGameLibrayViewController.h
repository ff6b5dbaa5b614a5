#pragma once

#include "Controller/Game/ClassifySelectViewDelegate.h"
#include "Controller/Game/GameTabsViewController.h"
#include "foundation/Protocol/RequestDelegate.h"

#include <array>
#include <memory>
#include <string>

class CustomSegmentedControl;
class PCGameListRequest;
class PCGameViewLogic;
class PhoneViewLogic;
class PullTableView;
class QGGameListRequest;

// The game library with two tabs under a segmented title: "手游" (the 99
// picks, the total rank, the fastest risers and the find-games list under
// its filter panel, run by the library's mobile-list logic) and "端游" (the
// online total, new games, in operation and find-games lists under the
// filter panel of the PC category tree, run by the PC list logic). Each tab is a list
// bar over a pager with one table per list; "找游戏" pages to the
// find-games list and opens or closes its panel.
class SSGameLibrayViewController : public GameTabsViewController, public RequestDelegate, public ClassifySelectViewShowDelegate {
public:
    static constexpr long kNone = 32767;
    static constexpr long kLists = 4;
    static constexpr long kFindGames = 3;

    SSGameLibrayViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void qgSystemBarButtonClickIndex_buttonSelected(long index, bool selected);
    void pcSystemBarButtonClickIndex_buttonSelected(long index, bool selected);
    void loadQGData();
    void loadPCData();
    void loadQGTableViewIndex(long index);
    void loadPCTableViewIndex(long index);
    void selectView_showOrHide(ClassifySelectView& panel, bool shown) override;

    std::string shangbaoKey() const;
    std::string shangbaoSegmentIndex(long tab) const override;
    void searchBtnPressed();

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper&, int32_t) override { }

    const std::shared_ptr<CustomSegmentedControl>& segmentControl() const { return m_segmentControl; }
    const std::shared_ptr<SSGameSystemView>& qgSystemView() const { return tabViewOf(kMobileTab); }
    const std::shared_ptr<SSGameSystemView>& pcSystemView() const { return tabViewOf(kPCTab); }
    const std::shared_ptr<PhoneViewLogic>& phoneViewLogic() const { return m_phoneViewLogic; }
    const std::shared_ptr<PCGameViewLogic>& pcGameViewLogic() const { return m_pcGameViewLogic; }
    // The PC tab's tables: online total, new games, in operation, find games.
    PullTableView* pcTableViewIndex(long index) const;

private:
    PullTableView* tableOfTab(long tab, long list) const override;
    void loadTab(long tab) override;
    std::string shownPageName() override { return shangbaoKey(); }
    void buildMobileTab();
    void buildPCTab();
    void movePager(SSGameSystemView& tab, long index);
    // The tap and page reports of a list change and the end of the earlier
    // list's page; the find-games button reports no tap and no page start.
    void reportListChange(long tab, long index, long& beforeIndex);
    void loadFilterOptions();
    void loadPCFilterOptions();

    std::shared_ptr<CustomSegmentedControl> m_segmentControl;
    std::shared_ptr<PhoneViewLogic> m_phoneViewLogic;
    std::shared_ptr<PCGameViewLogic> m_pcGameViewLogic;
    std::shared_ptr<QGGameListRequest> m_classifyTypes;
    std::shared_ptr<PCGameListRequest> m_pcSelectRequest;
    long m_pcBeforeIndex = kNone;
    long m_qgBeforeIndex = kNone;
};
