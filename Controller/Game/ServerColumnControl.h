#pragma once

#include "Controller/Game/GameTabStrip.h"

// The two-tab bar above the schedule pages' pager ("今日开服" / "已经开服",
// or "今日开测" / "已经开测"): titled tabs sharing the list view's width;
// the selected tab is orange and grows to 17 points.
class ServerColumnControl : public GameTabStrip {
public:
    // The control as its interface file has it: the screen's width, 35 high.
    static std::shared_ptr<ServerColumnControl> loadFromXib();
    explicit ServerColumnControl(const CGRect& frame);

protected:
    CGFloat addTab(const Value& column, long index, CGFloat x) override;
    CGFloat contentHeight() const override;
    void tabDeselected(UIButton& tab, bool changed) override;
    void tabSelected(UIButton& tab) override;
};
