#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>

class StrategyDetailInfo;
class UIButton;
class UIImageView;
class UILabel;

// The row of a zone in the recommendation and all lists: icon, name with
// its marks (game recommendation, new content, gifts, lives), introduction,
// subscriber count and a subscribe button that never unsubscribes.
class StrategyCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "StrategyCell";
    static constexpr CGFloat kHeight = 85;

    StrategyCell();

    void setDataWithInfo_andGift_andLive_andRecommendDir(const std::shared_ptr<StrategyDetailInfo>& zone, const Dictionary& gifts,
        const Dictionary& lives, const Dictionary& recommended);
    void setSubscribeBtnImage();
    void subscribeBtnTap();
    void setSubscribe(bool flag);

    int32_t category() const { return m_category; }
    void setCategory(int32_t category) { m_category = category; }
    const std::shared_ptr<StrategyDetailInfo>& strategy() const { return m_strategy; }
    const std::shared_ptr<UIImageView>& iconImageView() const { return m_iconImageView; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UILabel>& contentLabel() const { return m_contentLabel; }
    const std::shared_ptr<UILabel>& viewLabel() const { return m_viewLabel; }
    const std::shared_ptr<UIButton>& subscribeBtn() const { return m_subscribeBtn; }
    const std::shared_ptr<UIImageView>& giftImageView() const { return m_giftImageView; }
    const std::shared_ptr<UIImageView>& liveImageView() const { return m_liveImageView; }
    const std::shared_ptr<UIImageView>& recommendImageView() const { return m_recommendImageView; }
    const std::shared_ptr<UIImageView>& xiaoHongDianImageView() const { return m_xiaoHongDianImageView; }

private:
    int32_t m_category = 0;
    std::shared_ptr<StrategyDetailInfo> m_strategy;
    std::shared_ptr<UIView> m_subContentView;
    std::shared_ptr<UIImageView> m_iconImageView;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_contentLabel;
    std::shared_ptr<UILabel> m_viewLabel;
    std::shared_ptr<UIButton> m_subscribeBtn;
    std::shared_ptr<UIImageView> m_giftImageView;
    std::shared_ptr<UIImageView> m_liveImageView;
    std::shared_ptr<UIImageView> m_recommendImageView;
    std::shared_ptr<UIImageView> m_xiaoHongDianImageView;
};
