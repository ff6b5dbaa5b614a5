#pragma once

#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>
#include <vector>

class ModelBase;
class UIButton;
class UIScrollView;
class YellowColorPageControl;

// The front page's daily picks: full-width ad pictures the user pages by
// hand, with dots. Each binding reports the picks as shown and returns to
// the first; a tap hands the pick's 1-based position to controlEventBlock.
class TodayRecCell : public UITableViewCell, public UIScrollViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "TodayRecCell";

    using ControlEventBlock = std::function<void(long position, UIButton& button)>;

    TodayRecCell();

    void setDataArray(const std::vector<std::shared_ptr<ModelBase>>& picks);
    void btnClicked(UIButton& button);
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    ControlEventBlock controlEventBlock;
    const std::shared_ptr<UIScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<YellowColorPageControl>& pageControl() const { return m_pageControl; }

private:
    void initView();

    std::vector<std::shared_ptr<ModelBase>> m_dataArray;
    std::shared_ptr<UIScrollView> m_scrollView;
    std::shared_ptr<YellowColorPageControl> m_pageControl;
};
