#pragma once

#include "Controller/Strategy/StrategyRowCell.h"

#include <functional>

class UIButton;

// The row of a zone in the ranked strategy list: its rank on a badge (the
// first three on a coloured background), icon, name with its marks,
// introduction, subscriber count and a subscribe button that never
// unsubscribes.
class StrategyRankCell : public StrategyRowCell {
public:
    static constexpr const char* kReuseIdentifier = "StrategyRankCell";

    StrategyRankCell();

    // "01" to "09", then the number, "-" from 100.
    static std::string rankText(int32_t rank);

    void setDataWithInfo_andGift_andLive_andRecommendDir_withRank(const std::shared_ptr<StrategyDetailInfo>& zone, const Dictionary& gifts,
        const Dictionary& lives, const Dictionary& recommended, int32_t rank);
    void setSubscribeBtnImage() override;
    void subscribeBtnTap();
    void setSubscribe(bool flag);

    void setSubscribeSuccess(std::function<void(const std::shared_ptr<StrategyDetailInfo>&)> block) { m_subscribeSuccess = std::move(block); }
    const std::shared_ptr<UIImageView>& rankBgImageView() const { return m_rankBgImageView; }
    const std::shared_ptr<UILabel>& rankLabel() const { return m_rankLabel; }
    const std::shared_ptr<UILabel>& viewLabel() const { return m_lineBelowLabel; }
    const std::shared_ptr<UIButton>& subscribeBtn() const { return m_subscribeBtn; }

private:
    std::shared_ptr<UIImageView> m_rankBgImageView;
    std::shared_ptr<UILabel> m_rankLabel;
    std::shared_ptr<UIButton> m_subscribeBtn;
    std::function<void(const std::shared_ptr<StrategyDetailInfo>&)> m_subscribeSuccess;
};
