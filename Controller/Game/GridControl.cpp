/*
 * Builds and draws one game tile and handles its button. setModel is the entry point: it stores
 * the game, fills the label list and sets up the subviews, then asks for a redraw in which
 * drawRect paints the background, texts and stars. Whether the game has a store link decides both
 * the button's look in setModel and its action in buttonAction, so the two tests must stay alike.
 * The tile's index matters only for the position sent with reports.
 */
#include "Controller/Game/GridControl.h"

#include "Controller/Game/GameTopViewController.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Game/StarView.h"
#include "Model/Game/Game.h"
#include "Protocol/QGGame/QGDownloadHitRequest.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/ToastPresenter.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/OperationLog.h"

#include <algorithm>
#include <cstdio>

namespace {

UIColor gridRgb(int red, int green, int blue)
{
    // The divisor is a floating-point number on purpose of range: colour parts run from 0 to 1,
    // and 82 / 255 in integers would be 0.
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

constexpr CGFloat kStarSize = 12;

} // namespace

GridControl::GridControl(const CGRect& frame)
    : UIControl(frame)
{
    setBackgroundColor(UIColor::clearColor());
    m_icon = std::make_shared<UIImageView>(CGRectMake(3.5, 25, 17.5, 17.5));
    m_pic = std::make_shared<UIImageView>(CGRectMake(8, 28, 55, 55));
    m_pic->setCornerRadius(16);
    m_pic->setClipsToBounds(true);
    m_pic->setImage(UIImage::imageNamed("image_placeholder"));
    m_button = UIButton::buttonWithType(UIButtonType::Custom);
    m_button->setFrame(CGRectMake(75, 60, 60, 20));
    // The look for the disabled state is set once here; changeButtonBackgroundImageDownloadButton
    // leaves it alone. It shows on a game already subscribed.
    m_button->setBackgroundImage_forState(UIImage::imageNamed("game_cell_dubscribe_button_d"), UIControlStateDisabled);
    m_button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateDisabled);
    m_button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    // Needs m_button to exist, and gives it a look before the first setModel.
    changeButtonBackgroundImageDownloadButton(true);
    // The button is the tile's own subview: it never outlives the tile.
    m_button->addTarget_action_forControlEvents(this, [this](UIControl&) { buttonAction(); }, UIControlEventTouchUpInside);
    addSubview(m_pic);
    // Added after the picture so that the badge lies on top: it spans x 3.5 to 21 and the picture
    // starts at x 8.
    addSubview(m_icon);
    addSubview(m_button);
}

// A charge mode of "收费" with price 6 gives "￥6.00" and with price 0 "下载"; another non-empty mode
// is shown as it is, whatever the price.
std::string GridControl::downloadTitle(const Game& game)
{
    if (game.chargeModeName.empty())
        return "下载";
    if (game.chargeModeName != "收费")
        return game.chargeModeName;
    float price = Value(game.price).floatValue();
    if (price <= 0)
        return "下载";
    // Large enough for the biggest float: 39 digits, the point, two decimals, the currency sign's
    // three bytes and the end byte make 46.
    char text[64];
    std::snprintf(text, sizeof text, "￥%.2f", static_cast<double>(price));
    return text;
}

std::vector<std::string> GridControl::starImages(int64_t score)
{
    // The clamp keeps odd scores drawable: 0 becomes 1 and still shows half a star, 150 becomes
    // 100. A score of 73 has eight started tens, so eight halves or four stars.
    return StarView::starImagesForScore(std::clamp<int64_t>(score, 1, 100));
}

void GridControl::gamePirce(const std::string& title)
{
    m_button->setTitle_forState(title, UIControlStateNormal);
}

void GridControl::changeButtonBackgroundImageDownloadButton(bool download)
{
    if (download) {
        m_button->setTitleColor_forState(gridRgb(82, 202, 141), UIControlStateNormal);
        m_button->setBackgroundImage_forState(UIImage::imageNamed("game_cell_download_button_n"), UIControlStateNormal);
        m_button->setBackgroundImage_forState(UIImage::imageNamed("game_cell_download_button_s"), UIControlStateHighlighted);
        m_button->setBackgroundImage_forState(UIImage::imageNamed("game_cell_download_button_s"), UIControlStateSelected);
        return;
    }
    m_button->setTitleColor_forState(gridRgb(255, 177, 8), UIControlStateNormal);
    m_button->setBackgroundImage_forState(UIImage::imageNamed("game_cell_dubscribe_button_n"), UIControlStateNormal);
    m_button->setBackgroundImage_forState(UIImage::imageNamed("game_cell_dubscribe_button_s"), UIControlStateHighlighted);
    m_button->setBackgroundImage_forState(UIImage::imageNamed("game_cell_dubscribe_button_s"), UIControlStateSelected);
}

void GridControl::setModel(const std::shared_ptr<Game>& game)
{
    m_game = game;
    // Without a game buttonAction does nothing and drawRect paints no stars.
    if (!game)
        return;
    UIColor grey = gridRgb(126, 126, 126);
    // Replaces the whole list, so a tile given another game does not keep the old texts.
    labels = {
        { game->gameName, gridRgb(93, 93, 93), UIFont::systemFontOfSize(14), CGRectMake(10, 7, 120, 16) },
        { game->gameType, grey, UIFont::systemFontOfSize(10), CGRectMake(87, 30, 55, 11) },
        { game->gameSize, grey, UIFont::systemFontOfSize(10), CGRectMake(87, 45, 55, 11) },
        { std::to_string(game->gameScore), gridRgb(255, 177, 8), UIFont::systemFontOfSize(13), CGRectMake(112, 92, 30, 13) },
    };
    // Setting a null image is what removes the badge when the tile changes from a game with a gift
    // to one without.
    m_icon->setImage(Config::enableQita() && game->isBindGift != 0 ? UIImage::imageNamed("game_gift_icon") : nullptr);
    if (!game->iTunesUrl.empty()) {
        gamePirce(downloadTitle(*game));
        // Both branches set the enabled state, because the tile may last have shown a subscribed
        // game, which left the button disabled.
        m_button->setEnabled(true);
        changeButtonBackgroundImageDownloadButton(true);
    } else {
        // Read from the database at each call, so a subscription stored by subscribe shows again
        // when the tile is refilled.
        bool subscribed = DatabaseManager::sharedDatabaseManager()->gameSubscribeState(game->gameId);
        gamePirce(subscribed ? "已订阅" : "订阅");
        m_button->setEnabled(!subscribed);
        changeButtonBackgroundImageDownloadButton(false);
    }
    setImageWithURL_placeholderImage(*m_pic, trimString(game->pic).value_or(""), UIImage::imageNamed("qg_game_index_placeholder_image"));
    // The texts and stars are painted, not subviews, so they change only with a redraw.
    setNeedsDisplay();
}

// The index is 0-based: index 0 reports "游戏/推荐列表/1位".
std::string GridControl::reportPosition() const
{
    return "游戏/推荐列表/" + GameTopViewController::list14duan(m_index);
}

void GridControl::buttonAction()
{
    if (m_button->isSelected() || !m_game)
        return;
    std::string code = std::to_string(m_game->gameId);
    // A reference into the stored game, so m_game must not be replaced before this method and
    // subscribe have finished.
    const std::string& name = m_game->gameName;
    // A store link always means download: the reports go out first, then the store page opens. The
    // network is checked only on the subscribe path, where being offline ends in a toast with
    // nothing stored.
    if (!m_game->iTunesUrl.empty()) {
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(code, name, true, reportPosition());
        QGDownloadHitRequest::downloadCountGameCode(m_game->gameId);
        OperationLog::reportGameDownloadWithGamename_withGamecode(name, code);
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(m_game->iTunesUrl);
        return;
    }
    if (!Reachability::forInternetConnection()->isReachable()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        return;
    }
    subscribe(name);
}

// Stores the subscription first and changes the button only on success. After a failure the button
// stays enabled, so the user can tap again, and no report is sent.
void GridControl::subscribe(const std::string& name)
{
    bool subscribed = DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(name, m_game->pic,
        m_game->gameId, 1, true);
    if (!subscribed) {
        ToastPresenter::showMessage("订阅失败!");
        return;
    }
    m_button->setEnabled(false);
    gamePirce("已订阅");
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(std::to_string(m_game->gameId), name, true,
        reportPosition());
    ToastPresenter::showMessage("订阅成功!");
}

void GridControl::drawRect(const CGRect&)
{
    // Painted first, since whatever is drawn later covers it.
    if (auto background = UIImage::imageNamed("game_home_cell_text_background"))
        background->drawInRect(bounds());
    drawGameRowContent(images, labels);
    if (!m_game)
        return;
    auto stars = starImages(m_game->gameScore);
    for (size_t star = 0; star < stars.size(); ++star) {
        if (auto image = UIImage::imageNamed(stars[star]))
            image->drawInRect(CGRectMake(20 + 17 * static_cast<CGFloat>(star), 94, kStarSize, kStarSize));
    }
}
