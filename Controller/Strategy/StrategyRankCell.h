#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>
#include <string>

class StrategyDetailInfo;
class UIButton;
class UIImageView;
class UILabel;

// The row of a zone in the ranked strategy list: its rank on a badge (the
// first three on a coloured background), icon, name with its marks,
// introduction, subscriber count and a subscribe button that never
// unsubscribes.
class StrategyRankCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "StrategyRankCell";
    static constexpr CGFloat kHeight = 85;

    StrategyRankCell();

    // "01" to "09", then the number, "-" from 100.
    static std::string rankText(int32_t rank);

    void setDataWithInfo_andGift_andLive_andRecommendDir_withRank(const std::shared_ptr<StrategyDetailInfo>& zone, const Dictionary& gifts,
        const Dictionary& lives, const Dictionary& recommended, int32_t rank);
    void setSubscribeBtnImage();
    void subscribeBtnTap();
    void setSubscribe(bool flag);

    void setSubscribeSuccess(std::function<void(const std::shared_ptr<StrategyDetailInfo>&)> block) { m_subscribeSuccess = std::move(block); }
    const std::shared_ptr<StrategyDetailInfo>& strategy() const { return m_strategy; }
    const std::shared_ptr<UIImageView>& rankBgImageView() const { return m_rankBgImageView; }
    const std::shared_ptr<UILabel>& rankLabel() const { return m_rankLabel; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UILabel>& viewLabel() const { return m_viewLabel; }
    const std::shared_ptr<UIButton>& subscribeBtn() const { return m_subscribeBtn; }
    const std::shared_ptr<UIImageView>& giftImageView() const { return m_giftImageView; }
    const std::shared_ptr<UIImageView>& liveImageView() const { return m_liveImageView; }
    const std::shared_ptr<UIImageView>& recommendImageView() const { return m_recommendImageView; }

private:
    std::shared_ptr<StrategyDetailInfo> m_strategy;
    std::shared_ptr<UIView> m_subContentView;
    std::shared_ptr<UIImageView> m_rankBgImageView;
    std::shared_ptr<UILabel> m_rankLabel;
    std::shared_ptr<UIImageView> m_iconImageView;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_contentLabel;
    std::shared_ptr<UILabel> m_viewLabel;
    std::shared_ptr<UIButton> m_subscribeBtn;
    std::shared_ptr<UIImageView> m_giftImageView;
    std::shared_ptr<UIImageView> m_liveImageView;
    std::shared_ptr<UIImageView> m_recommendImageView;
    std::function<void(const std::shared_ptr<StrategyDetailInfo>&)> m_subscribeSuccess;
};
