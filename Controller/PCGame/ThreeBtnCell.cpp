/*
 * Draws a row with a subscribe button, a gift button and a count badge, and handles their taps.
 * The constructor builds and wires the views once; cellWithDta then stores the game and its gifts
 * and sets the buttons from them and from the local store. A tap on subscribe writes to that same
 * store before the button turns grey, so a later cellWithDta can find the game subscribed. A tap
 * on gifts hands a new screen to openScreen, which the owner must have set.
 */
#include "Controller/PCGame/ThreeBtnCell.h"

#include "Controller/PCGame/PopGameDetailViewController.h"
#include "Model/Gift/GiftList.h"
#include "Model/PCGame/PCDetailModel.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/ToastPresenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "shell/Config.h"

namespace {

constexpr int32_t kPCGameType = 2;

UIColor liveColour()
{
    return UIColor::colorWithRed_green_blue_alpha(240 / 255.0, 98 / 255.0, 57 / 255.0, 1);
}

std::shared_ptr<UIButton> makeButton(const CGRect& frame, const char* title)
{
    auto button = std::make_shared<UIButton>(frame);
    button->setTitle_forState(std::string(title), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    button->setBackgroundColor(liveColour());
    button->setCornerRadius(2);
    button->setClipsToBounds(true);
    return button;
}

} // namespace

ThreeBtnCell::ThreeBtnCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    // Margins of 15 at both sides and a gap of 10 make up the 40 taken off. On a width of 375 each
    // button is 167.5 wide, the gift button starts at 192.5, and both it and the badge end at 360.
    double width = UIScreen::mainScreen().bounds().size.width;
    double buttonWidth = (width - 40) / 2;
    m_bookButton = makeButton(CGRectMake(15, 17, buttonWidth, 35), "订阅");
    m_giftButton = makeButton(CGRectMake(25 + buttonWidth, 17, buttonWidth, 35), "礼包");
    // A game without gifts shows the button dimmed, not as one to tap.
    m_giftButton->setBackgroundImage_forState(UIImage::imageNamed("pcgame_disable"), UIControlStateDisabled);
    m_giftCount = std::make_shared<UIButton>(CGRectMake(25 + 2 * buttonWidth - 24, 10, 24, 16));
    m_giftCount->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(255 / 255.0, 147 / 255.0, 8 / 255.0, 1));
    m_giftCount->setCornerRadius(8);
    // The handlers hold a bare this, so the buttons must not fire after the cell is gone.
    m_bookButton->addTarget_action_forControlEvents(this, [this](UIControl&) { ifBookGame(); }, UIControlEventTouchUpInside);
    m_giftButton->addTarget_action_forControlEvents(this, [this](UIControl&) { ifHaveGift(); }, UIControlEventTouchUpInside);
    for (const auto& button : { m_bookButton, m_giftButton, m_giftCount })
        contentView()->addSubview(button);
}

void ThreeBtnCell::showSubscribed()
{
    m_bookButton->setBackgroundImage_forState(UIImage::imageNamed("pcgame_disable"), UIControlStateDisabled);
    m_bookButton->setTitle_forState(std::string("已订阅"), UIControlStateDisabled);
    // The white of the live button would vanish on the grey.
    m_bookButton->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(0x66 / 255.0, 0x66 / 255.0, 0x66 / 255.0, 1), UIControlStateDisabled);
    m_bookButton->setEnabled(false);
}

// Can run again for another game, so it enables as well as disables. A null gift list counts as
// zero gifts, and a null detail or store leaves the subscribe button live.
void ThreeBtnCell::cellWithDta(const std::shared_ptr<PCDetailModel>& detail, const std::shared_ptr<GiftList>& gifts)
{
    m_pcModel = detail;
    m_giftListArray = gifts;
    bool giftsShown = Config::enableQita();
    m_giftButton->setHidden(!giftsShown);
    m_giftCount->setHidden(!giftsShown);
    size_t count = gifts ? gifts->count() : 0;
    m_giftButton->setEnabled(count > 0);
    // The dimmed face alone, with no live colour showing at its edges.
    m_giftButton->setBackgroundColor(count > 0 ? liveColour() : UIColor::clearColor());
    // Replaces the plain visibility set above: the badge needs both the config switch and at least
    // one gift.
    m_giftCount->setHidden(!giftsShown || count == 0);
    m_giftCount->setTitle_forState(std::to_string(count), UIControlStateNormal);
    auto store = DatabaseManager::sharedDatabaseManager();
    if (detail && store && store->gameSubscribeState(detail->gameCode)) {
        showSubscribed();
        return;
    }
    m_bookButton->setBackgroundImage_forState(UIImage::imageNamed("pcgame_subscribe"), UIControlStateNormal);
    m_bookButton->setEnabled(true);
}

void ThreeBtnCell::ifBookGame()
{
    auto store = DatabaseManager::sharedDatabaseManager();
    if (!m_pcModel || !store) {
        ToastPresenter::showMessage("订阅失败");
        return;
    }
    // The button changes only after the store has accepted the write; on failure it stays enabled,
    // so the user can tap again.
    if (!store->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(m_pcModel->gameName, m_pcModel->logoPicUrl, m_pcModel->gameCode,
            kPCGameType, true)) {
        ToastPresenter::showMessage("订阅失败");
        return;
    }
    showSubscribed();
    ToastPresenter::showMessage("订阅成功");
}

void ThreeBtnCell::ifHaveGift()
{
    if (m_giftListArray && m_pcModel && openScreen)
        openScreen(PopGameDetailViewController::giftScreen(*m_giftListArray, m_pcModel->gameCode));
}
