#pragma once

#include "platform/ui/UIButton.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Game;
class QGGameDetail;

// The small action button of every mobile-game row and card. A game with
// an App Store link shows its price or "免费下载" and, tapped, counts the
// download, logs it and opens the App Store sheet; a game without one
// offers a subscription and, tapped, subscribes it locally (then shows a
// disabled button). Its class methods are the one place where a game's
// download title is made from its charge fields. Main thread.
class QGDownloadButton : public UIButton {
public:
    explicit QGDownloadButton(const CGRect& frame = CGRectZero);

    // The large look of the detail-style cards.
    void setGameStyle();
    // The small look of list rows.
    void setSmallStyle();
    // Keeps the game and sets title, enabled state and look from it and
    // from the subscription store.
    void setModel(const std::shared_ptr<Game>& game);
    const std::shared_ptr<Game>& game() const { return m_game; }
    // Disabling first shows "已订阅" in disableTitleColor, or no title
    // without that colour.
    void setEnabled(bool enabled) override;
    // The download look (true) or the subscription look (false).
    void downloadButtonBackground_isTure(UIButton& button, bool download);
    void tap();

    static std::string titleDownloadButtonModel(const Game& game);
    static std::string titleDownloadButtonDetailModel(const QGGameDetail& game);
    // The rule both use: mode 5 reads the last part of the comma list, 4 is
    // "限时免费" when anything costs, 3 (and 0 unless named otherwise than
    // "收费") a price; else "免费下载".
    static std::string titleForCharge(int64_t chargeMode, const std::string& chargeKind, const std::string& price,
        const std::string& chargeModeName);

    UIColor downloadTintColor;
    UIColor subscriptionTintColor;
    std::optional<UIColor> downloadTitleColor;
    std::optional<UIColor> subscriptionTitleColor;
    std::optional<UIColor> disableTitleColor;
    std::shared_ptr<UIImage> downloadBackground;
    std::shared_ptr<UIImage> downloadBackground_h;
    std::shared_ptr<UIImage> subscriptionBackground;
    std::shared_ptr<UIImage> subscriptionBackground_h;
    // The owner's position text for the download and subscribe reports.
    std::string reportPositon;

private:
    void config();

    std::shared_ptr<Game> m_game;
};
