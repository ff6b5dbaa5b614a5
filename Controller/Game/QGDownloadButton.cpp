/*
 * Turns a game into a button title, a look and a tap action. The game's packageUrl makes the main
 * choice: when filled, the button is for downloading, and when empty, for subscribing. A style
 * method stores colours and images, and setModel then applies them, so the style has to be chosen
 * first. tap() works on the game setModel stored and makes the same packageUrl choice again.
 */
#include "Controller/Game/QGDownloadButton.h"

#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Personal/SubscribePrompt.h"
#include "Model/Game/Game.h"
#include "Model/Game/QGGameDetail.h"
#include "Protocol/QGGame/QGDownloadHitRequest.h"
#include "foundation/Category/UIImage+Vcode.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/ToastPresenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UILabel.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/OperationLog.h"

#include <cstdio>

namespace {

constexpr const char* kFree = "免费下载";
constexpr const char* kCharged = "收费";

// Takes channels from 0 to 255 and scales them to 0 to 1, so 85 becomes about 0.333. The divisor
// is a double, which keeps the fraction.
UIColor rgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

std::string priceText(double price)
{
    char text[64];
    // Always two decimals: 6 gives "￥6.00". snprintf cuts the text at the buffer size, so a huge
    // price cannot write past it.
    std::snprintf(text, sizeof text, "￥%.2f", price);
    return text;
}

// The last part of a comma list ("" after a trailing comma).
std::string lastPart(const std::string& list)
{
    // "12,6" gives "6", and a list without a comma comes back whole. After a trailing comma, comma
    // + 1 equals the length, which substr accepts and answers with an empty string.
    size_t comma = list.rfind(',');
    return comma == std::string::npos ? list : list.substr(comma + 1);
}

double numberOf(const std::string& text)
{
    // Empty text counts as 0, which the title rule treats as costing nothing.
    return text.empty() ? 0 : Value(text).doubleValue();
}

} // namespace

QGDownloadButton::QGDownloadButton(const CGRect& frame)
    : UIButton(frame)
{
    config();
}

void QGDownloadButton::config()
{
    titleLabel()->setAdjustsFontSizeToFitWidth(true);
    downloadTintColor = rgb(25, 187, 166);
    subscriptionTintColor = rgb(236, 139, 43);
    // Connected once, from the constructor. The handler reads m_game at tap time, so setModel can
    // change the game without connecting it again.
    addTarget_action_forControlEvents(this, [this](UIControl&) { tap(); }, UIControlEventTouchUpInside);
}

void QGDownloadButton::setGameStyle()
{
    // Copies the tint colours as they are now; a tint changed later does not reach the title
    // colours until this runs again.
    downloadTitleColor = downloadTintColor;
    subscriptionTitleColor = subscriptionTintColor;
    downloadBackground = UIImage::imageNamed("game_detail_download_button_normal");
    downloadBackground_h = UIImage::imageNamed("game_detail_download_button_pressed");
    subscriptionBackground = UIImage::imageNamed("game_detail_orange_button_normal");
    subscriptionBackground_h = UIImage::imageNamed("game_detail_orange_button_pressed");
    // The disabled image is set here directly, since downloadButtonBackground_isTure covers only
    // the normal, highlighted and selected states.
    setBackgroundImage_forState(UIImage::imageNamed("game_detail_gray_button_normal"), UIControlStateDisabled);
}

void QGDownloadButton::setSmallStyle()
{
    downloadTitleColor = rgb(85, 200, 141);
    // Clear is still a set colour: the subscription title is drawn transparent, leaving just the
    // background image to be seen.
    subscriptionTitleColor = UIColor::clearColor();
    downloadBackground = UIImage::imageNamed("qg_game_cell_download_button_n");
    downloadBackground_h = UIImage::imageNamed("qg_game_cell_download_button_s");
    subscriptionBackground = UIImage::imageNamed("qg_game_cell_dubscribe_button_n");
    subscriptionBackground_h = UIImage::imageNamed("qg_game_cell_dubscribe_button_s");
    setBackgroundImage_forState(UIImage::imageNamed("qg_game_cell_dubscribe_button_d"), UIControlStateDisabled);
}

std::string QGDownloadButton::titleForCharge(int64_t chargeMode, const std::string& chargeKind, const std::string& price,
    const std::string& chargeModeName)
{
    // Only the last part counts and price is ignored: "12,6" shows "￥6.00", while "12," yields 0
    // and so "免费下载".
    if (chargeMode == 5) {
        double last = numberOf(lastPart(chargeKind));
        return last > 0 ? priceText(last) : kFree;
    }
    double kind = numberOf(chargeKind);
    double listed = numberOf(price);
    bool costs = kind > 0 || listed > 0;
    // With kind 0 and price 30 something costs, so the title is "限时免费"; with both at 0 it is
    // "免费下载".
    if (chargeMode == 4)
        return costs ? "限时免费" : kFree;
    bool priced = chargeMode == 3 || (chargeMode == 0 && (chargeModeName.empty() || chargeModeName == kCharged));
    // chargeKind wins over price: 6 and 30 show "￥6.00", 0 and 30 show "￥30.00".
    if (priced)
        return costs ? priceText(kind > 0 ? kind : listed) : kFree;
    // Reached by the remaining modes, and by mode 0 under a name other than "收费", even when a
    // price above 0 is listed.
    return kFree;
}

std::string QGDownloadButton::titleDownloadButtonModel(const Game& game)
{
    return titleForCharge(game.chargeMode, game.chargeKind, game.price, game.chargeModeName);
}

std::string QGDownloadButton::titleDownloadButtonDetailModel(const QGGameDetail& game)
{
    return titleForCharge(game.chargeMode, game.chargeKind, game.price, game.chargeModeName);
}

void QGDownloadButton::setModel(const std::shared_ptr<Game>& game)
{
    // Null is stored too, which turns tap() into a no-op. Title and look then stay as they were.
    m_game = game;
    if (!game)
        return;
    if (!game->packageUrl.empty()) {
        setTitle_forState(titleDownloadButtonModel(*game), UIControlStateNormal);
        setEnabled(true);
        downloadButtonBackground_isTure(*this, true);
        return;
    }
    // A reused button may still carry the last game's title. It is cleared first because the
    // branch for an unsubscribed game writes one only when disableTitleColor is set.
    setTitle_forState(std::string(), UIControlStateNormal);
    // The local store is asked on every call, so a game subscribed elsewhere shows as such once
    // setModel runs again.
    if (DatabaseManager::sharedDatabaseManager()->gameSubscribeState(game->gameId)) {
        setEnabled(false);
    } else {
        if (disableTitleColor)
            setTitle_forState(std::string("订阅"), UIControlStateNormal);
        setEnabled(true);
    }
    downloadButtonBackground_isTure(*this, false);
}

void QGDownloadButton::setEnabled(bool enabled)
{
    // Only disabling touches the title. Enabling does not bring the old one back, so setModel
    // writes the title itself for an enabled button.
    if (!enabled) {
        setTitleColor_forState(disableTitleColor, UIControlStateNormal);
        setTitle_forState(disableTitleColor ? std::string("已订阅") : std::string(), UIControlStateNormal);
    }
    UIButton::setEnabled(enabled);
}

void QGDownloadButton::downloadButtonBackground_isTure(UIButton& button, bool download)
{
    const auto& titleColor = download ? downloadTitleColor : subscriptionTitleColor;
    const auto& normal = download ? downloadBackground : subscriptionBackground;
    const auto& pressed = download ? downloadBackground_h : subscriptionBackground_h;
    const UIColor& tint = download ? downloadTintColor : subscriptionTintColor;
    button.setTitleColor_forState(titleColor, UIControlStateNormal);
    // The normal image alone decides between images and plain colour, so a style that sets it
    // should set the pressed one as well.
    if (normal) {
        button.setBackgroundImage_forState(normal, UIControlStateNormal);
        button.setBackgroundImage_forState(pressed, UIControlStateHighlighted);
        button.setBackgroundImage_forState(pressed, UIControlStateSelected);
        return;
    }
    // Without an image, a single tinted pixel serves as the background.
    button.setBackgroundImage_forState(imageWithColor_andSize(tint, CGSizeMake(1, 1)), UIControlStateNormal);
}

void QGDownloadButton::tap()
{
    // A local shared pointer keeps this game alive to the end of the tap, even if a call below
    // leads to setModel replacing m_game.
    auto game = m_game;
    if (!game)
        return;
    // The subscription below stores both name and picture. The check comes before the split, so a
    // download with either one missing stops here too.
    if (game->gameName.empty() || game->pic.empty()) {
        ToastPresenter::showMessage("数据异常");
        return;
    }
    std::string code = std::to_string(game->gameId);
    // The reports and the hit count go out before the store sheet opens, so they record the tap,
    // not a finished installation.
    if (!game->packageUrl.empty()) {
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(code, game->gameName, game->isGame, reportPositon);
        QGDownloadHitRequest::downloadCountGameCode(game->gameId);
        OperationLog::reportGameDownloadWithGamename_withGamecode(game->gameName, code);
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(game->packageUrl);
        return;
    }
    // Only subscribing tests the network here; the download path has returned by now.
    if (!Reachability::forInternetConnection()->isReachable()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        return;
    }
    bool subscribed = DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(
        game->gameName, game->pic, game->gameId, 1, true);
    // On failure the button stays enabled and nothing is reported, so the user can tap again.
    if (!subscribed) {
        ToastPresenter::showMessage("订阅失败!");
        return;
    }
    // Done only after the store accepted the game. The disabled title comes from the setEnabled
    // override above.
    setEnabled(false);
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(code, game->gameName, true, reportPositon);
    SubscribePrompt::showSubscribePrompt();
}
