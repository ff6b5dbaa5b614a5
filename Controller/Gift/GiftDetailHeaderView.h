#pragma once

#include "foundation/imageloader/KVWebImageManagerDelegate.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>
#include <string>

class Gift;
class UIButton;
class UIImageView;
class UILabel;

// The head of the gift detail: the game's picture on a blurred band of
// itself, game name, operator, expiry, subscribers with the subscribe
// button, and how many codes there are with the chance of winning one.
class GiftDetailHeaderView : public UIView, public KVWebImageManagerDelegate {
public:
    static constexpr CGFloat kHeight = 140;

    static std::shared_ptr<GiftDetailHeaderView> loadFromXib();
    explicit GiftDetailHeaderView(const CGRect& frame);
    ~GiftDetailHeaderView() override;

    void setGift_from(const std::shared_ptr<Gift>& gift, int64_t from);
    void updateGiftDetail();

    // The chance text: "中奖几率：100%" for rate 1 or the draw view, "?" for
    // rate 0, "中奖几率：1/<rate>" otherwise (in 万 from 10000).
    static std::string probabilityText(int64_t rate, bool drawView);

    void webImageManager_didFinishWithImage(KVWebImageManager& manager, const std::shared_ptr<UIImage>& image) override;
    void webImageManager_didFailWithError(KVWebImageManager& manager, const std::optional<NSError>& error) override;

    const std::shared_ptr<UILabel>& gameNameLabel() const { return m_gameNameLabel; }
    const std::shared_ptr<UILabel>& giftAmountLabel() const { return m_giftAmountLabel; }
    const std::shared_ptr<UILabel>& probabilityLabel() const { return m_probabilityLabel; }
    const std::shared_ptr<UILabel>& publisherLabel() const { return m_publisherLabel; }
    const std::shared_ptr<UILabel>& expireDateLabel() const { return m_expireDateLabel; }
    const std::shared_ptr<UILabel>& subscribeAmountLabel() const { return m_subscribeAmountLabel; }
    const std::shared_ptr<UIButton>& subscribeButton() const { return m_subscribeButton; }
    const std::shared_ptr<UIImageView>& iconImageView() const { return m_iconImageView; }
    bool gameSubscribed() const { return m_gameSubscribed; }

private:
    void updateAmountAndChance();
    void updateGameIconAndBlurBackground();

    std::shared_ptr<UIImageView> m_blurBackgroundImageView;
    std::shared_ptr<UIImageView> m_blurForegroundImageView;
    std::shared_ptr<UIView> m_iconBorderView;
    std::shared_ptr<UIImageView> m_iconImageView;
    std::shared_ptr<UILabel> m_gameNameLabel;
    std::shared_ptr<UILabel> m_giftAmountLabel;
    std::shared_ptr<UILabel> m_probabilityLabel;
    std::shared_ptr<UILabel> m_publisherLabel;
    std::shared_ptr<UILabel> m_expireDateLabel;
    std::shared_ptr<UILabel> m_subscribeAmountLabel;
    std::shared_ptr<UIButton> m_subscribeButton;
    std::shared_ptr<Gift> m_gift;
    int64_t m_giftDetailFrom = 0;
    bool m_gameSubscribed = false;
    std::string m_iconUrlString;
};
