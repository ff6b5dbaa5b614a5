#pragma once

#include "platform/foundation/URL.h"
#include "platform/ui/UIViewController.h"
#include "player/NotifyDelegate.h"

#include <memory>

class UIButton;
class iOSPlayer;

// The pause ad: a box centred over the paused video that shows the ad
// picture (through a player of its own) with a close button. Tells its
// delegate (the player facade) when the box is on screen (1008), closed
// (1009) or tapped (1010). The ad player's events, which come on the
// engine's threads, are handled on the main thread; an ad that cannot play
// simply never shows.
class TavoPauseAdViewController final : public UIViewController, public NotifyDelegate {
public:
    static std::shared_ptr<TavoPauseAdViewController> create(const URL& url, const std::shared_ptr<UIView>& carrierView, std::weak_ptr<NotifyDelegate> delegate);
    ~TavoPauseAdViewController() override;

    void start();
    void pause();
    void uninit();

    void postEvent_arg1_arg2(int event, int arg1, int arg2) override;
    void viewDidLayoutSubviews() override;

    bool isShown() const { return m_isSubviewAdded; }
    // The ad cannot play (no address, or its player failed): the box will
    // never show.
    bool hasFailed() const { return m_failed; }
    const std::shared_ptr<UIButton>& closeButton() const { return m_closeBtn; }

    // Use create().
    TavoPauseAdViewController(const std::shared_ptr<UIView>& carrierView, std::weak_ptr<NotifyDelegate> delegate);

private:
    void setUp(const URL& url);
    void handleAdPlayerEvent(int event, int arg1);
    void post(int event);
    void doWithAddViews();
    // Sizes the box for the picture and centres it on the carrier.
    void placeBox();

    std::shared_ptr<iOSPlayer> m_mediaplayer;
    std::weak_ptr<NotifyDelegate> m_delegate;
    std::weak_ptr<TavoPauseAdViewController> m_weakSelf;
    bool m_isSubviewAdded { false };
    std::weak_ptr<UIView> m_carrierView;
    std::shared_ptr<UIView> m_playerView;
    std::shared_ptr<UIButton> m_closeBtn;
    bool m_paused { false };
    bool m_failed { false };
};
