#pragma once

#include "Controller/Gift/GiftListViewDelegate.h"
#include "UIHelper/PopMenuWatch.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>

class GiftListView;
class QGUserCheckInfoRequest;
class StatusView;
class UITapGestureRecognizer;

// "账号箱": the gifts the user has claimed. Every appearance first asks the
// site whether it still accepts the user's identity: without one, or when
// the site refuses it, the screen says so and goes back; on a network
// failure it offers a retry.
class MyGiftListViewController : public BaseUIViewController, public GiftListViewDelegate, public RequestDelegate {
public:
    MyGiftListViewController();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void checkUserInfo();
    void showPopMenu();

    std::optional<std::string> interfaceStringForGiftListView(GiftListView& list) override;
    int64_t gameTypeForGiftListView(GiftListView& list) override;
    void giftSelected_atIndex(const std::shared_ptr<Gift>& gift, long index) override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    const std::shared_ptr<GiftListView>& listView() const { return m_listView; }
    const std::shared_ptr<StatusView>& stateView() const { return m_stateView; }
    bool menuPoped() const { return m_menuWatch.menuPoped(); }

private:
    void startLoadingView();
    std::string pageName() const;
    void leave();

    std::shared_ptr<GiftListView> m_listView;
    std::shared_ptr<QGUserCheckInfoRequest> m_checkRequest;
    std::shared_ptr<StatusView> m_stateView;
    std::shared_ptr<UITapGestureRecognizer> m_retryTap;
    PopMenuWatch m_menuWatch;
};
