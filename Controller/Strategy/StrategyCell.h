#pragma once

#include "Controller/Strategy/StrategyRowCell.h"

class UIButton;

// The row of a zone in the recommendation and all lists: icon, name with
// its marks (game recommendation, new content, gifts, lives), introduction,
// subscriber count and a subscribe button that never unsubscribes.
class StrategyCell : public StrategyRowCell {
public:
    static constexpr const char* kReuseIdentifier = "StrategyCell";

    StrategyCell();

    void setDataWithInfo_andGift_andLive_andRecommendDir(const std::shared_ptr<StrategyDetailInfo>& zone, const Dictionary& gifts,
        const Dictionary& lives, const Dictionary& recommended);
    void setSubscribeBtnImage() override;
    void subscribeBtnTap();
    void setSubscribe(bool flag);

    int32_t category() const { return m_category; }
    void setCategory(int32_t category) { m_category = category; }
    const std::shared_ptr<UILabel>& viewLabel() const { return m_lineBelowLabel; }
    const std::shared_ptr<UIButton>& subscribeBtn() const { return m_subscribeBtn; }
    const std::shared_ptr<UIImageView>& xiaoHongDianImageView() const { return m_xiaoHongDianImageView; }

private:
    int32_t m_category = 0;
    std::shared_ptr<UIButton> m_subscribeBtn;
    std::shared_ptr<UIImageView> m_xiaoHongDianImageView;
};
