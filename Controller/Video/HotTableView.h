#pragma once

#include "Controller/Video/LiveAndHotTableView.h"

#include <cstdint>
#include <memory>
#include <string>

// What a game's video list tells its page.
class HotTableViewDelegate {
public:
    virtual ~HotTableViewDelegate() = default;
    // The list has no column: the page should load its columns again.
    virtual void needToRefreshCategory() { }
};

// The video list of a game's pages: the video tab's column layout without
// live rooms, laid out for a 320-point width whatever the screen. Its users
// set the source (2 a PC game, 3 a strategy menu) and the menu before they
// hand it the game's column.
class HotTableView : public LiveAndHotTableView {
public:
    HotTableView();
    ~HotTableView() override;

    std::weak_ptr<HotTableViewDelegate> hotDelegate;

    const std::shared_ptr<PullTableView>& contentTableView() const { return mTableView(); }
    void startRefresh();
    static std::string refreshTimeKeyForColumnID(int64_t columnId);

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;

protected:
    CGFloat layoutWidth() const override { return 320; }
    CGFloat stripButtonWidth() const override { return 107; }
    bool showsLiveColumn() const override { return false; }
    bool hidesAds() const override { return false; }
    bool placesAdInEmptyGrid() const override { return false; }
    bool tellsPlayerTheChannel() const override { return false; }
    std::string listAdPosition(const HyAd& ad) const override;
    bool reportsAdGame() const override { return false; }
    void askForColumns() override;
    bool showsCarouselBadge() const override { return false; }
    bool handlesAdFailure() const override { return false; }
    std::string carouselAdTapPosition() const override;
};
