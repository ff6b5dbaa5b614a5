#pragma once

#include "Controller/Gift/GiftListViewDelegate.h"
#include "UIHelper/PopMenuWatch.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>

class GiftListView;

// "礼包": the gifts of one game, from game, zone and PC-game pages and the
// router. Shows the game's archived gifts at once and refreshes on every
// appearance and return to the foreground.
class PopGameGiftListViewController : public BaseUIViewController, public GiftListViewDelegate, public AppLifeCycleRefreshing {
public:
    PopGameGiftListViewController();

    int64_t gameCode() const { return m_gameCode; }
    void setGameCode(int64_t code) { m_gameCode = code; }
    int32_t gameType() const { return m_gameType; }
    void setGameType(int32_t type) { m_gameType = type; }
    bool isPushFromStrategy() const { return m_isPushFromStrategy; }
    void setIsPushFromStrategy(bool fromStrategy) { m_isPushFromStrategy = fromStrategy; }
    bool isShowHomepage() const { return m_isShowHomepage; }
    void setIsShowHomepage(bool show) { m_isShowHomepage = show; }
    bool menuPoped() const { return m_menuWatch.menuPoped(); }
    const std::shared_ptr<GiftListView>& listView() const { return m_listView; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void refreshAfterEnterForeground() override;

    std::optional<std::string> interfaceStringForGiftListView(GiftListView& list) override;
    int64_t gameTypeForGiftListView(GiftListView& list) override;
    void giftSelected_atIndex(const std::shared_ptr<Gift>& gift, long index) override;

    // The "more" button: the pop-up menu with "首页", or its dismissal.
    void navigationBackItemPressed() override;
    void returnBackItemPressed();
    void openCategory();

private:
    bool showsMenu() const { return m_isPushFromStrategy || m_isShowHomepage; }

    int64_t m_gameCode = 0;
    int32_t m_gameType = 0;
    bool m_isPushFromStrategy = false;
    bool m_isShowHomepage = false;
    std::shared_ptr<GiftListView> m_listView;
    PopMenuWatch m_menuWatch;
};
