/*
 * Declares a page controller that is its own table data source, table delegate, pull delegate and
 * request delegate, so taps, pulls and server answers all come back to the same object. The zones
 * and their bubble counts are kept in two fields that the table callbacks and the private helpers
 * can share. Two request objects, one for bubbles and one for zone records, are held beside them
 * and report through one pair of callbacks. Outside code gets read-only access to this state, and
 * can hook into the subscribe button through a stored callback.
 */
#pragma once

#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <functional>
#include <memory>
#include <vector>

// Forward declarations are enough because the members hold these types through std::shared_ptr,
// which fixes its deleter when the object is created. A std::unique_ptr member would need the full
// type wherever the destructor is generated.
class BatchUpdateStrategyRequest;
class BubbleRequest;
class PullTableView;
class StrategyDetailInfo;
class UIButton;
class UIImageView;

// "我的订阅", the older page of subscribed zones: a grid of three a row with
// their update bubbles, an edit mode that deletes, and a pull that asks for
// fresh bubble counts and zone records. Opened by pushing it.
class MyStrategyViewController : public BaseUIViewController,
                                 public PullTableViewDelegate,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public RequestDelegate {
public:
    static constexpr const char* kRefreshKey = "Subscribe_Strategy";
    static constexpr double kRefreshInterval = 1800;
    static constexpr CGFloat kRowHeight = 112;
    static constexpr const char* kSubscribeCenterAnimationKey = "subscribeCenterBtnAnimation";

    MyStrategyViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void loadSubscribedStrategy();
    void handleEditButton();
    void editBtnTap();
    void subscribeBtnTap();
    void autoRefresh();
    // Draws the eye to the subscribe button: a picture on it fades in,
    // spins and fades out.
    void showAnimationOnSubcenterBtn();
    // Replaces any callback set before. An empty function is accepted too, and calling an empty
    // std::function throws, so test it before the call.
    void setSubscribeBtnTap(std::function<void(UIButton&)> block) { m_subscribeBtnTap = std::move(block); }

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    std::string tipMessage() override { return "亲，您还没有订阅过攻略哦~"; }
    bool respondsToSelector(std::string_view selector) const override;
    // The class keeps two kinds of request but has a single success and a single failure callback,
    // so the request argument is what can tell the answers apart.
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    // The accessors from here on return references into the controller: they show later changes
    // and dangle once it is destroyed. Copy the value or the shared pointer to keep it longer.
    const std::vector<std::shared_ptr<StrategyDetailInfo>>& subscribeArray() const { return m_subscribeArray; }
    const Value& bubbleDictionary() const { return m_bubbleDictionary; }
    const std::shared_ptr<PullTableView>& subscribeTableView() const { return m_subscribeTableView; }
    const std::shared_ptr<UIButton>& editButton() const { return m_editButton; }
    const std::shared_ptr<UIButton>& subscribeButton() const { return m_subscribeButton; }
    // No field of this class records edit mode, so the answer has to come from state held
    // elsewhere; keep that in mind before adding a flag that could disagree with it.
    bool isEditing() const;
    const std::shared_ptr<UIImageView>& animationView() const { return m_animationView; }

private:
    std::shared_ptr<MyStrategyViewController> self();
    void openZone(const std::shared_ptr<StrategyDetailInfo>& zone);
    void removeZone(const std::shared_ptr<StrategyDetailInfo>& zone);
    void storeFreshZones(const Value& zones);
    long bubbleCount(const StrategyDetailInfo& zone) const;
    void startAnimation();

    std::vector<std::shared_ptr<StrategyDetailInfo>> m_subscribeArray;
    Value m_bubbleDictionary;
    std::shared_ptr<PullTableView> m_subscribeTableView;
    std::shared_ptr<UIButton> m_editButton;
    std::shared_ptr<UIButton> m_subscribeButton;
    std::function<void(UIButton&)> m_subscribeBtnTap;
    // Kept as members so that a request object can outlive the method that starts it and still be
    // there when its answer arrives.
    std::shared_ptr<BubbleRequest> m_bubbleRequest;
    std::shared_ptr<BatchUpdateStrategyRequest> m_updateRequest;
    std::shared_ptr<UIImageView> m_animationView;
    bool m_isFirstLoad = false;
};
