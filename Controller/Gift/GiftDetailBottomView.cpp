/*
 * Works out what the bar under a gift offers and how its one to three buttons share the width.
 * Setting a gift runs one pass in a fixed order: the flags are settled, the claim button is
 * titled, the strategy and download buttons are rebuilt, and the frames come last, because each
 * step reads what earlier ones stored. The claim button lives as long as the view, while the other
 * two are replaced on every pass. During a countdown, only the claim title is rewritten between
 * passes.
 */
#include "Controller/Gift/GiftDetailBottomView.h"

#include "Model/Gift/Gift.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Category/UIImage+Vcode.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/foundation/Date.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Config.h"

#include <cmath>

namespace {

// In seconds before sendTime. The comparison is strict, so at exactly 300 the countdown already
// shows, as "5min".
constexpr double kCountdownWindow = 300;

// A button takes a background per state only as an image, so a 1x1 picture stands for a flat
// colour. A hex string that does not parse gives grey.
std::shared_ptr<UIImage> colourImage(const char* hex)
{
    return imageWithColor_andSize(colorWithHexString(hex).value_or(UIColor::grayColor()), CGSizeMake(1, 1));
}

// The frame is empty until updateButtonsFrame sets it. Clipping is needed because the background
// image would otherwise cover the rounded corners.
std::shared_ptr<UIButton> barButton()
{
    auto button = std::make_shared<UIButton>(CGRectZero);
    button->setCornerRadius(2);
    button->setClipsToBounds(true);
    button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(13));
    return button;
}

} // namespace

std::shared_ptr<GiftDetailBottomView> GiftDetailBottomView::loadFromXib()
{
    return std::make_shared<GiftDetailBottomView>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kHeight));
}

GiftDetailBottomView::GiftDetailBottomView(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::whiteColor());
    m_claimGiftButton = barButton();
    addSubview(m_claimGiftButton);
}

// A part that is zero is left out: 299 gives "4min59s", 300 gives "5min", and 0 gives an empty
// string. Both callers in this class pass at least 1.
std::string GiftDetailBottomView::countdownTitle(int64_t seconds)
{
    int64_t minutes = seconds / 60;
    int64_t rest = seconds % 60;
    std::string title;
    if (minutes != 0)
        title += std::to_string(minutes) + "min";
    if (rest != 0)
        title += std::to_string(rest) + "s";
    return title;
}

// A null gift is stored, but updateButtons then returns at once and the bar keeps its last look.
void GiftDetailBottomView::setGift_from_andFromStrategy(const std::shared_ptr<Gift>& gift, int64_t from, bool fromStrategy)
{
    m_gift = gift;
    m_from = from;
    m_fromStrategy = fromStrategy;
    updateButtons();
}

// The claim button always counts, so the result runs from 1 to 3. It relies on m_gameDownloadable,
// which must be settled for the current gift before this is called.
int GiftDetailBottomView::numberOfButtonsInTheBottom() const
{
    return 1 + (Config::isTabbarStrategyHidden() ? 1 : 0) + (m_gameDownloadable ? 1 : 0);
}

void GiftDetailBottomView::updateButtons()
{
    if (!m_gift)
        return;
    // The tag is a bit mask. Coming from the strategy turns the enter state off even when the gift
    // has the bit. Both flags are set before the claim button is titled, because setClaimIcon
    // counts the buttons to decide whether to show an icon.
    m_strategyEnterable = (m_gift->giftTag & Gift::tagHasStrategy) != 0 && !m_fromStrategy;
    m_gameDownloadable = !m_gift->iosUrl.empty() && Config::enableGame();
    setClaimGiftButtonProperties();
    if (!m_strategyEnterable)
        m_strategyAsk = DatabaseManager::sharedDatabaseManager()->gameAskStrategyState(m_gift->gameCode);
    // Built anew for each gift: the asked state disables the button and nothing here enables it
    // again, so a reused one would stay disabled for the next gift. Targets added to the old
    // button do not carry over.
    if (m_goStrategyButton)
        m_goStrategyButton->removeFromSuperview();
    m_goStrategyButton = barButton();
    setGoStrategyButtonProperties();
    m_goStrategyButton->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(187 / 255.0, 230 / 255.0, 1, 1), UIControlStateDisabled);
    addSubview(m_goStrategyButton);
    // Dropped even when the new gift has no download, since updateButtonsFrame takes a non-null
    // pointer to mean that the button is on the bar.
    if (m_downloadButton) {
        m_downloadButton->removeFromSuperview();
        m_downloadButton.reset();
    }
    if (m_gameDownloadable) {
        m_downloadButton = barButton();
        m_downloadButton->setTitle_forState("下载游戏", UIControlStateNormal);
        m_downloadButton->setBackgroundImage_forState(colourImage("52ca8d"), UIControlStateNormal);
        m_downloadButton->setImage_forState(UIImage::imageNamed("gift_detail_button_icon_dl"), UIControlStateNormal);
        addSubview(m_downloadButton);
    }
    updateButtonsFrame();
}

// Being able to enter the strategy wins over having asked for one, so markStrategyAsked leaves the
// title alone on a gift whose strategy can be entered.
void GiftDetailBottomView::setGoStrategyButtonProperties()
{
    if (m_strategyEnterable) {
        m_goStrategyButton->setTitle_forState("进入攻略", UIControlStateNormal);
    } else if (m_strategyAsk) {
        m_goStrategyButton->setTitle_forState("已求购", UIControlStateNormal);
        m_goStrategyButton->setTitle_forState("已求购", UIControlStateDisabled);
        m_goStrategyButton->setEnabled(false);
    } else {
        m_goStrategyButton->setTitle_forState("求攻略", UIControlStateNormal);
    }
    m_goStrategyButton->setBackgroundImage_forState(colourImage("1eaffc"), UIControlStateNormal);
    m_goStrategyButton->setImage_forState(UIImage::imageNamed("gift_detail_button_icon_gl"), UIControlStateNormal);
}

// Needs an earlier pass with a non-null gift, as the strategy button is created only there.
void GiftDetailBottomView::markStrategyAsked()
{
    m_strategyAsk = true;
    setGoStrategyButtonProperties();
}

// A rate of 0 or 1 gives the plain claim title; from 2 up the title speaks of a draw.
std::string GiftDetailBottomView::titleByRate() const
{
    return m_gift->rate < 2 ? "领取礼包" : "抽取礼包";
}

// A claim button alone on the bar shows text only. The null icon is written to both states, which
// also clears one left by the previous gift.
void GiftDetailBottomView::setClaimIcon(const char* image)
{
    std::shared_ptr<UIImage> icon = numberOfButtonsInTheBottom() > 1 ? UIImage::imageNamed(image) : nullptr;
    m_claimGiftButton->setImage_forState(icon, UIControlStateNormal);
    m_claimGiftButton->setImage_forState(icon, UIControlStateDisabled);
}

void GiftDetailBottomView::setClaimTitle(const std::string& title, bool disabledOnly)
{
    if (!disabledOnly)
        m_claimGiftButton->setTitle_forState(title, UIControlStateNormal);
    m_claimGiftButton->setTitle_forState(title, UIControlStateDisabled);
}

// The claim button is reused, so enabled state, titles and backgrounds are reset first. Status 3
// then ends the choice whatever the origin. Otherwise the canQiang branches pick a title, or set
// draw to hand the button over to setClaimDrawProperties.
void GiftDetailBottomView::setClaimGiftButtonProperties()
{
    const Gift& gift = *m_gift;
    m_claimGiftButton->setEnabled(true);
    m_claimGiftButton->setTitle_forState(std::nullopt, UIControlStateNormal);
    m_claimGiftButton->setTitle_forState(std::nullopt, UIControlStateDisabled);
    m_claimGiftButton->setBackgroundImage_forState(colourImage("f06239"), UIControlStateNormal);
    m_claimGiftButton->setBackgroundImage_forState(colourImage("cdd3de"), UIControlStateDisabled);
    int64_t status = gift.giftStatus();
    if (status == 3) {
        setClaimIcon("gift_detail_button_icon_gift");
        setClaimTitle("查看礼包", false);
        return;
    }
    bool draw = false;
    if (m_from == 2) {
        draw = true;
    } else if (gift.canQiang() && status == 1) {
        setClaimIcon("gift_detail_button_icon_gift");
        // With the stock used up, a gift that canTao moves on to the draw state, and one that
        // cannot is shown as ended. With a residue of 5 the title comes from the rate.
        if (gift.qiangResidue < 1) {
            if (gift.canTao()) {
                draw = true;
            } else {
                setClaimTitle("已结束", true);
                m_claimGiftButton->setEnabled(false);
            }
        } else {
            setClaimTitle(titleByRate(), false);
        }
    } else if (gift.canQiang() && (status == 2 || status == 4 || status == -1)) {
        setClaimIcon("gift_detail_button_icon_gift");
        m_claimGiftButton->setEnabled(false);
        setClaimTitle(status == 2 ? "已结束" : status == 4 ? "已过期" : "未知错误", true);
    } else if (gift.canQiang() && status == 0) {
        // Not issued yet, in three ranges: 400 s left shows the normal title, disabled; 299.4 s is
        // rounded up to 300 and shows "5min", disabled; at 0 or below the button is enabled
        // although the status still says 0.
        double remaining = gift.sendTime - Date::now().timeIntervalSince1970();
        m_claimGiftButton->setEnabled(false);
        if (remaining > kCountdownWindow) {
            setClaimIcon("gift_detail_button_icon_gift");
            setClaimTitle(titleByRate(), true);
        } else if (remaining > 0) {
            if (numberOfButtonsInTheBottom() > 1)
                m_claimGiftButton->setImage_forState(UIImage::imageNamed("gift_detail_button_icon_timer"), UIControlStateDisabled);
            // Rounding up keeps the last fraction of a second at "1s"; cutting it off would give
            // an empty title.
            setClaimTitle(countdownTitle(static_cast<int64_t>(std::ceil(remaining))), true);
        } else {
            setClaimIcon("gift_detail_button_icon_gift");
            setClaimTitle(titleByRate(), false);
            m_claimGiftButton->setEnabled(true);
        }
    }
    // A gift with canQiang gets here only through draw; one without it also through canTao alone.
    // Origin 2 therefore always ends in the draw state unless status 3 returned earlier.
    if ((gift.canQiang() && draw) || (!gift.canQiang() && (draw || gift.canTao()))) {
        setClaimDrawProperties();
        return;
    }
    if (!gift.canQiang() && !gift.canTao()) {
        setClaimIcon("gift_detail_button_icon_gift");
        setClaimTitle("已结束", true);
        m_claimGiftButton->setEnabled(false);
    }
}

// Stock matters only while the tao status is 1: with taoStockAll at 0 the button is disabled and
// says that there is nothing to draw. Other statuses choose their title without looking at the
// stock.
void GiftDetailBottomView::setClaimDrawProperties()
{
    const Gift& gift = *m_gift;
    setClaimIcon("gift_detail_button_icon_tao");
    int64_t status = gift.giftTaoStatus();
    if (status == 1 && gift.taoStockAll > 0) {
        setClaimTitle("开始淘号", false);
        m_claimGiftButton->setEnabled(true);
        return;
    }
    const char* title = status == 1 ? "暂无号淘" : status == 0 ? "即将淘号" : status == 3 ? "已过期" : status == 2 ? "已结束" : "未知错误";
    setClaimTitle(title, true);
    m_claimGiftButton->setEnabled(false);
}

// Changes titles only; the icon and the enabled state stay as the last full pass left them.
void GiftDetailBottomView::updateClaimButtonTimerTitle()
{
    if (!m_gift)
        return;
    double remaining = std::ceil(m_gift->sendTime - Date::now().timeIntervalSince1970());
    // The value is already rounded up, so 301 or more means over 300 s left, the same limit as
    // kCountdownWindow: 300.4 becomes 301 and is skipped, 300 shows "5min".
    if (remaining >= 301)
        return;
    if (remaining >= 1) {
        setClaimTitle(countdownTitle(static_cast<int64_t>(remaining)), true);
        return;
    }
    setClaimTitle(titleByRate(), false);
}

// Chooses the title inset of the claim button in updateButtonsFrame. A gift with canQiang counts
// as a draw only when its status is 1, its residue is used up and it canTao.
bool GiftDetailBottomView::isDrawDisplay() const
{
    const Gift& gift = *m_gift;
    if (m_from == 2)
        return true;
    if (gift.canQiang())
        return gift.giftStatus() == 1 && gift.qiangResidue < 1 && gift.canTao();
    return gift.canTao();
}

void GiftDetailBottomView::updateButtonsFrame()
{
    CGFloat width = bounds().size.width;
    int buttons = numberOfButtonsInTheBottom();
    bool withStrategy = Config::isTabbarStrategyHidden();
    m_goStrategyButton->setHidden(!withStrategy);
    // The side insets leave a slot 20 points wide in the middle for the icon, with the title below
    // it; the negative left inset pulls the title back under the icon. It reads the button's
    // width, so the frame must be set first.
    auto iconAbove = [](UIButton& button, CGFloat imageTop, CGFloat titleLeft) {
        CGFloat side = button.frame().size.width / 2 - 10;
        button.setImageEdgeInsets(UIEdgeInsets { imageTop, side, 25, side });
        button.setTitleEdgeInsets(UIEdgeInsets { 24, titleLeft, 0, 0 });
    };
    // Icons and insets from an earlier layout with more buttons would push the lone title off
    // centre, so both are cleared.
    if (buttons == 1) {
        m_claimGiftButton->setFrame(CGRectMake(26, 10, width - 52, 44));
        m_claimGiftButton->setImage_forState(nullptr, UIControlStateNormal);
        m_claimGiftButton->setImage_forState(nullptr, UIControlStateDisabled);
        m_claimGiftButton->setImageEdgeInsets(UIEdgeInsets {});
        m_claimGiftButton->setTitleEdgeInsets(UIEdgeInsets {});
        return;
    }
    // Exactly one of the two other buttons is present, so m_gameDownloadable tells which. At width
    // 320 each is 150.5 wide: the first ends at 158.5, the second runs from 161.5 to 312.
    if (buttons == 2) {
        CGFloat w = (width - 19) / 2;
        m_claimGiftButton->setFrame(CGRectMake(8, 8, w, 51));
        UIButton& second = m_gameDownloadable ? *m_downloadButton : *m_goStrategyButton;
        second.setFrame(CGRectMake(w + 11, 8, w, 51));
    } else {
        // At width 320, w is 100: the strategy button spans 110 to 210 and the download button 213
        // to 313.
        CGFloat w = (width - 20) / 3;
        m_claimGiftButton->setFrame(CGRectMake(8, 8, (width - 22) / 3, 51));
        m_goStrategyButton->setFrame(CGRectMake(w + 10, 8, w, 51));
        m_downloadButton->setFrame(CGRectMake(2 * w + 13, 8, w, 51));
    }
    iconAbove(*m_claimGiftButton, 8, isDrawDisplay() ? -40 : -20);
    if (withStrategy)
        iconAbove(*m_goStrategyButton, 7, m_strategyEnterable ? -40 : -50);
    if (m_downloadButton)
        iconAbove(*m_downloadButton, 7, -40);
}
