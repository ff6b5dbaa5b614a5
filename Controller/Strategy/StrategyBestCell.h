#pragma once

#include "Controller/Strategy/StrategyRowCell.h"
#include "platform/ui/NSIndexPath.h"

class UIButton;

// The row of a zone in the best list: the zone's name in the separate
// strategy app, the app's version and a button that starts the app when
// it is installed or offers it in the App Store.
class StrategyBestCell : public StrategyRowCell {
public:
    static constexpr const char* kReuseIdentifier = "StrategyBestCell";

    StrategyBestCell();

    void setDataWithInfo_andGift_andLive_andRecommendDir(const std::shared_ptr<StrategyDetailInfo>& zone, const Dictionary& gifts,
        const Dictionary& lives, const Dictionary& recommended);
    void setSubscribeBtnImage() override;
    void downLoadOrStartBtnTap();

    const NSIndexPath& indexPath() const { return m_indexPath; }
    void setIndexPath(const NSIndexPath& indexPath) { m_indexPath = indexPath; }
    const std::shared_ptr<UILabel>& itunesVersionLabel() const { return m_lineBelowLabel; }
    const std::shared_ptr<UIButton>& downLoadOrStartBtn() const { return m_downLoadOrStartBtn; }

private:
    NSIndexPath m_indexPath;
    std::shared_ptr<UIButton> m_downLoadOrStartBtn;
};
