#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>

class UIButton;

// The sheet over the whole window that asks what to do with a download
// asked for on a cellular network: download now, keep it for Wi-Fi
// ("kWifiVideoArray") or drop it. Added by the app shell, which sets
// isShowNetWarn; it fades out and removes itself after any choice.
class NetWarnView : public UIView {
public:
    static constexpr const char* cancelNotification = "netWarnViewClickedCancelBtn";
    static constexpr const char* wifiVideosKey = "kWifiVideoArray";

    explicit NetWarnView(const CGRect& frame);
    static std::shared_ptr<NetWarnView> loadFromXib(const CGRect& frame);

    bool isShowNetWarn() const { return m_isShowNetWarn; }
    void setIsShowNetWarn(bool shown) { m_isShowNetWarn = shown; }
    int32_t videoId() const { return m_videoId; }
    void setVideoId(int32_t videoId) { m_videoId = videoId; }

    void goOnDownLoadAction();
    void WiFiDownLoadAction();
    void CancelThisView();
    void cancel();

    const std::shared_ptr<UIButton>& goOnButton() const { return m_goOnButton; }
    const std::shared_ptr<UIButton>& wifiButton() const { return m_wifiButton; }
    const std::shared_ptr<UIButton>& cancelButton() const { return m_cancelButton; }

private:
    std::shared_ptr<UIButton> makeButton(const std::string& title, CGFloat y, void (NetWarnView::*action)());

    bool m_isShowNetWarn = false;
    int32_t m_videoId = 0;
    std::shared_ptr<UIButton> m_goOnButton;
    std::shared_ptr<UIButton> m_wifiButton;
    std::shared_ptr<UIButton> m_cancelButton;
};
