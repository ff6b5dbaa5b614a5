#pragma once

#include "platform/foundation/NotificationObserver.h"
#include "platform/ui/CGGeometry.h"

#include <memory>
#include <string>

class TransparentWindowView;
class UIView;

// The first-use overlay of a strategy list: shown until its close button
// is tapped once (a user default remembers it); closing the overlay of the
// recommendation list removes the one of the all list and the other way
// round, through the two notifications. While the first-visit guide lies
// over the window the overlay waits hidden under it, and shows once the
// guide is put away.
class StrategyListOverlay {
public:
    static constexpr const char* kRecommendAndAllClosedKey = "KFirstEnterRecommendTableViewAndStrategyAllTabelView";
    static constexpr const char* kBestClosedKey = "kFirstEnterStrategyBestTabelView";
    static constexpr const char* kRecommendClosedNotification = "tapTransparentwindow1Delete";
    static constexpr const char* kAllClosedNotification = "tapTransparentwindow2Delete";

    // `closedNotification` is posted by this overlay's close; `otherClosed`
    // (may be empty) removes it.
    StrategyListOverlay(std::string closedKey, std::string closedNotification, std::string otherClosed);

    // Shows the overlay in `host` unless it was closed (here, on the other
    // list, or in an earlier run).
    void showIn(UIView& host, const CGRect& frame, const std::string& text, bool best = false);
    void remove();
    void moveToY(double y);
    const std::shared_ptr<TransparentWindowView>& view() const { return m_view; }
    bool didDelete() const { return m_didDelete; }

private:
    std::string m_closedKey;
    std::string m_closedNotification;
    std::shared_ptr<TransparentWindowView> m_view;
    NotificationObserver m_otherClosed;
    NotificationObserver m_guidePutAway;
    bool m_didDelete = false;
};
