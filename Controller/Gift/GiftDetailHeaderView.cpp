/*
 * Builds a fixed set of subviews once and refills them from the gift on each update. Texts and the
 * subscribe state are set at once, while the picture is requested from the shared image manager
 * and arrives later in a delegate callback. That callback sets the icon and fades a blurred band
 * of the same picture in over the plain background layer. The last requested address is
 * remembered, so updating the same gift again does not reload its picture.
 */
#include "Controller/Gift/GiftDetailHeaderView.h"

#include "Model/Gift/Gift.h"
#include "foundation/Category/UIImage+Blur.h"
#include "foundation/Category/UIImage+Vcode.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Config.h"

namespace {

std::shared_ptr<UILabel> headerLabel(const CGRect& frame, CGFloat size)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor::whiteColor());
    label->setBackgroundColor(UIColor::clearColor());
    return label;
}

} // namespace

std::shared_ptr<GiftDetailHeaderView> GiftDetailHeaderView::loadFromXib()
{
    return std::make_shared<GiftDetailHeaderView>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kHeight));
}

GiftDetailHeaderView::GiftDetailHeaderView(const CGRect& frame)
    : UIView(frame)
{
    setClipsToBounds(true);
    setBackgroundColor(UIColor::colorWithWhite_alpha(0.25, 1));
    CGFloat width = frame.size.width;
    m_blurBackgroundImageView = std::make_shared<UIImageView>(bounds());
    m_blurForegroundImageView = std::make_shared<UIImageView>(bounds());
    m_blurForegroundImageView->setAlpha(0);
    // Half a point larger than the icon on each side, with a radius larger by the same half point,
    // so a thin white edge of even width shows around it.
    m_iconBorderView = std::make_shared<UIView>(CGRectMake(14.5, 17.5, 67, 67));
    m_iconBorderView->setBackgroundColor(UIColor::whiteColor());
    m_iconBorderView->setCornerRadius(16.5);
    m_iconBorderView->setClipsToBounds(true);
    m_iconImageView = std::make_shared<UIImageView>(CGRectMake(15, 18, 66, 66));
    m_iconImageView->setCornerRadius(16);
    m_iconImageView->setClipsToBounds(true);
    // The text column ends at width - 88, just short of the subscriber count, which starts at
    // width - 84.
    m_gameNameLabel = headerLabel(CGRectMake(92, 18, width - 180, 20), 16);
    m_publisherLabel = headerLabel(CGRectMake(92, 44, width - 180, 15), 12);
    m_expireDateLabel = headerLabel(CGRectMake(92, 64, width - 180, 15), 12);
    m_subscribeAmountLabel = headerLabel(CGRectMake(width - 84, 20, 74, 15), 12);
    m_subscribeAmountLabel->setTextAlignment(NSTextAlignment::Center);
    m_subscribeAmountLabel->setAdjustsFontSizeToFitWidth(true);
    m_subscribeButton = std::make_shared<UIButton>(CGRectMake(width - 80, 42, 66, 26));
    m_subscribeButton->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_subscribeButton->setCornerRadius(2);
    m_subscribeButton->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(1, 0.69, 0.03, 1));
    m_giftAmountLabel = headerLabel(CGRectMake(15, 104, width / 2 - 15, 20), 13);
    m_probabilityLabel = headerLabel(CGRectMake(width / 2, 104, width / 2 - 15, 20), 13);
    // The order is the stacking order: the blur layers must come first to lie under the texts, and
    // the white border must come before the icon it surrounds.
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_blurBackgroundImageView, m_blurForegroundImageView, m_iconBorderView,
             m_iconImageView, m_gameNameLabel, m_publisherLabel, m_expireDateLabel, m_subscribeAmountLabel, m_subscribeButton,
             m_giftAmountLabel, m_probabilityLabel })
        addSubview(view);
}

// A picture may still be on its way, and its callback must not reach a view that is gone.
GiftDetailHeaderView::~GiftDetailHeaderView()
{
    KVWebImageManager::sharedManager()->cancelForDelegate(this);
}

// A null gift is stored, but the texts and the picture of the previous one stay.
void GiftDetailHeaderView::setGift_from(const std::shared_ptr<Gift>& gift, int64_t from)
{
    m_gift = gift;
    m_giftDetailFrom = from;
    updateGiftDetail();
}

// May be called again for the same gift: the subscribe state is then read afresh from the
// database.
void GiftDetailHeaderView::updateGiftDetail()
{
    if (!m_gift)
        return;
    const Gift& gift = *m_gift;
    CGRect nameFrame = m_gameNameLabel->frame();
    nameFrame.origin.y = 18;
    m_gameNameLabel->setFrame(nameFrame);
    m_gameNameLabel->setText(gift.gameName);
    m_publisherLabel->setText("运营商:" + gift.operators);
    // When there is no time string, only the caption is shown.
    m_expireDateLabel->setText("有效期:" + Gift::timeStringForGiftDetailView(gift.endTime).value_or(std::string()));
    m_subscribeAmountLabel->setText(Utility::subscribeCountStringWithCount(gift.subscribeCount) + "人订阅");
    // Each title is written only for the state that the button is put into right after. Without a
    // positive game code there is nothing to look up, and the button is left as it is.
    if (gift.gameCode > 0) {
        m_gameSubscribed = DatabaseManager::sharedDatabaseManager()->gameSubscribeState(gift.gameCode);
        if (m_gameSubscribed) {
            m_subscribeButton->setTitle_forState("已订阅", UIControlStateDisabled);
            m_subscribeButton->setEnabled(false);
        } else {
            m_subscribeButton->setTitle_forState("订阅游戏", UIControlStateNormal);
            m_subscribeButton->setEnabled(true);
        }
    }
    bool games = Config::enableGame();
    m_subscribeAmountLabel->setHidden(!games);
    m_subscribeButton->setHidden(!games);
    updateAmountAndChance();
    updateGameIconAndBlurBackground();
}

// The draw view is tested before rate 0, so a draw with rate 0 reads 100% and not "?". A rate of 4
// gives "1/4".
std::string GiftDetailHeaderView::probabilityText(int64_t rate, bool drawView)
{
    if (rate == 1 || drawView)
        return "中奖几率：100%";
    if (rate == 0)
        return "?";
    return "中奖几率：1/" + (rate < 10000 ? std::to_string(rate) : Utility::subscribeCountStringWithCount(rate));
}

void GiftDetailHeaderView::updateAmountAndChance()
{
    const Gift& gift = *m_gift;
    // With canQiang, the tao total replaces the remaining count only once the residue is 0, the
    // gift canTao and its status is not 0; a gift still waiting for its issue thus keeps showing
    // what remains. Origin 2 forces the tao view in either case.
    bool taoView = m_giftDetailFrom == 2 || (gift.canQiang() && gift.qiangResidue == 0 && gift.canTao() && gift.giftStatus() != 0);
    // Without canQiang, canTao alone is enough.
    bool drawView = gift.canQiang() ? taoView : (taoView || gift.canTao());
    if (drawView)
        m_giftAmountLabel->setText("淘号总量：" + std::to_string(gift.taoStockAll));
    else if (gift.canQiang())
        m_giftAmountLabel->setText("剩余礼包：" + std::to_string(gift.qiangResidue));
    m_probabilityLabel->setText(probabilityText(gift.rate, drawView));
}

void GiftDetailHeaderView::updateGameIconAndBlurBackground()
{
    // An empty address never counts as unchanged, so a gift without a picture goes on to get the
    // placeholder.
    if (m_iconUrlString == m_gift->giftImg && !m_iconUrlString.empty())
        return;
    m_iconImageView->setImage(UIImage::imageNamed("placeholder-feature.png"));
    // Hides the blurred band of the previous picture until the new one has arrived.
    m_blurBackgroundImageView->setAlpha(1);
    m_blurForegroundImageView->setAlpha(0);
    m_iconUrlString = m_gift->giftImg;
    if (m_iconUrlString.empty())
        return;
    KVWebImageManager::sharedManager()->downloadWithURL_delegate(m_iconUrlString,
        std::static_pointer_cast<GiftDetailHeaderView>(sharedView()));
}

// A null image clears the icon and ends before the band is touched.
void GiftDetailHeaderView::webImageManager_didFinishWithImage(KVWebImageManager&, const std::shared_ptr<UIImage>& image)
{
    m_iconImageView->setImage(image);
    auto blurred = image ? blurredImage(image, CGSizeMake(320, 320), 10) : nullptr;
    if (!blurred)
        return;
    UIImageView square(CGRectMake(0, 0, 320, 320));
    square.setImage(blurred);
    // The band is 140 high, like the view, and is taken from the middle of the 320 square: (320 -
    // 140) / 2 = 90.
    m_blurForegroundImageView->setImage(imageWithView_andFrame(square, CGRectMake(0, 90, 320, 140)));
    // Both layers go back to their starting values first, so that each new picture fades in from
    // the beginning over one second.
    m_blurBackgroundImageView->setAlpha(1);
    m_blurForegroundImageView->setAlpha(0);
    UIView::animateWithDuration_animations(1, [this] {
        m_blurBackgroundImageView->setAlpha(0);
        m_blurForegroundImageView->setAlpha(1);
    });
}

// The foreground is hidden as well, so that no blurred band stands behind the placeholder.
void GiftDetailHeaderView::webImageManager_didFailWithError(KVWebImageManager&, const std::optional<NSError>&)
{
    m_iconImageView->setImage(UIImage::imageNamed("placeholder-feature.png"));
    m_blurBackgroundImageView->setAlpha(1);
    m_blurForegroundImageView->setAlpha(0);
}
