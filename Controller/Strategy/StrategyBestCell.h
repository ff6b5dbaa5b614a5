#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>

class StrategyDetailInfo;
class UIButton;
class UIImageView;
class UILabel;

// The row of a zone in the best list: the zone's name in the separate
// strategy app, the app's version and a button that starts the app when
// it is installed or offers it in the App Store.
class StrategyBestCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "StrategyBestCell";
    static constexpr CGFloat kHeight = 85;

    StrategyBestCell();

    void setDataWithInfo_andGift_andLive_andRecommendDir(const std::shared_ptr<StrategyDetailInfo>& zone, const Dictionary& gifts,
        const Dictionary& lives, const Dictionary& recommended);
    void setSubscribeBtnImage();
    void downLoadOrStartBtnTap();

    const NSIndexPath& indexPath() const { return m_indexPath; }
    void setIndexPath(const NSIndexPath& indexPath) { m_indexPath = indexPath; }
    const std::shared_ptr<StrategyDetailInfo>& strategy() const { return m_strategy; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UILabel>& itunesVersionLabel() const { return m_itunesVersionLabel; }
    const std::shared_ptr<UIButton>& downLoadOrStartBtn() const { return m_downLoadOrStartBtn; }
    const std::shared_ptr<UIImageView>& giftImageView() const { return m_giftImageView; }
    const std::shared_ptr<UIImageView>& liveImageView() const { return m_liveImageView; }

private:
    NSIndexPath m_indexPath;
    std::shared_ptr<StrategyDetailInfo> m_strategy;
    std::shared_ptr<UIView> m_subContentView;
    std::shared_ptr<UILabel> m_itunesVersionLabel;
    std::shared_ptr<UIImageView> m_iconImageView;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_contentLabel;
    std::shared_ptr<UIButton> m_downLoadOrStartBtn;
    std::shared_ptr<UIImageView> m_recommendImageView;
    std::shared_ptr<UIImageView> m_giftImageView;
    std::shared_ptr<UIImageView> m_liveImageView;
};
