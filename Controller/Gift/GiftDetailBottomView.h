#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>
#include <string>

class Gift;
class UIButton;

// The action bar at the foot of the gift detail: the claim button with its
// states and its last-five-minutes countdown, the strategy button and the
// download button. It only presents; the detail screen wires the actions
// and drives the countdown. Origins: 0 anywhere, 1 the gift box, 2 the
// gift centre's tao column.
class GiftDetailBottomView : public UIView {
public:
    static constexpr CGFloat kHeight = 67;

    static std::shared_ptr<GiftDetailBottomView> loadFromXib();
    explicit GiftDetailBottomView(const CGRect& frame);

    void setGift_from_andFromStrategy(const std::shared_ptr<Gift>& gift, int64_t from, bool fromStrategy);
    // Called once a second while the issue is less than 300 s away.
    void updateClaimButtonTimerTitle();
    int numberOfButtonsInTheBottom() const;

    // "4min59s", "5min", "42s".
    static std::string countdownTitle(int64_t seconds);

    const std::shared_ptr<UIButton>& claimGiftButton() const { return m_claimGiftButton; }
    const std::shared_ptr<UIButton>& goStrategyButton() const { return m_goStrategyButton; }
    const std::shared_ptr<UIButton>& downloadButton() const { return m_downloadButton; }
    bool strategyEnterable() const { return m_strategyEnterable; }
    bool strategyAsk() const { return m_strategyAsk; }
    bool gameDownloadable() const { return m_gameDownloadable; }
    // The portal took the user's ask for a zone: the strategy button says so.
    void markStrategyAsked();

private:
    void updateButtons();
    void setClaimGiftButtonProperties();
    void setClaimDrawProperties();
    void setGoStrategyButtonProperties();
    void updateButtonsFrame();
    void setClaimIcon(const char* image);
    void setClaimTitle(const std::string& title, bool disabledOnly);
    std::string titleByRate() const;
    bool isDrawDisplay() const;

    std::shared_ptr<UIButton> m_claimGiftButton;
    std::shared_ptr<UIButton> m_goStrategyButton;
    std::shared_ptr<UIButton> m_downloadButton;
    std::shared_ptr<Gift> m_gift;
    int64_t m_from = 0;
    bool m_fromStrategy = false;
    bool m_gameDownloadable = false;
    bool m_strategyEnterable = false;
    bool m_strategyAsk = false;
};
