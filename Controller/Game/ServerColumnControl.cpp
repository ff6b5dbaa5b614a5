/*
 * Supplies the tab strip with equally wide titled tabs and animates their titles as the selection
 * moves: 17 points for the selected tab, 14 for the one left. The overrides are hooks of
 * GameTabStrip, which holds the columns and the scroll view used here.
 */
#include "Controller/Game/ServerColumnControl.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

namespace {

// The block holds the tab weakly, so a running animation does not keep a dropped tab alive.
void animateFont(UIButton& tab, CGFloat size)
{
    std::weak_ptr<UIView> weakTab = tab.sharedView();
    UIView::animateWithDuration_animations(0.5, [weakTab, size] {
        if (auto button = std::static_pointer_cast<UIButton>(weakTab.lock()))
            button->titleLabel()->setFont(UIFont::systemFontOfSize(size));
    });
}

} // namespace

// Builds the control in code; no interface file is read.
std::shared_ptr<ServerColumnControl> ServerColumnControl::loadFromXib()
{
    return std::make_shared<ServerColumnControl>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, 35));
}

ServerColumnControl::ServerColumnControl(const CGRect& frame)
    : GameTabStrip(frame)
{
    setBackgroundColor(UIColor::whiteColor());
    scrollView()->setShowsHorizontalScrollIndicator(false);
}

CGFloat ServerColumnControl::addTab(const Value& column, long index, CGFloat x)
{
    // Two columns on a list view 320 wide give tabs of 160. The column count is the divisor, so
    // the columns must be in place before a tab is added.
    CGFloat width = listView()->frame().size.width / static_cast<CGFloat>(subscribedColumns().size());
    auto tab = std::make_shared<UIButton>(CGRectMake(x, 0, width, bounds().size.height));
    tab->setAdjustsImageWhenHighlighted(false);
    tab->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    std::string name = column["name"].stringValue();
    tab->setTitle_forState(name, UIControlStateNormal);
    tab->setTitle_forState(name, UIControlStateSelected);
    tab->setTitleColor_forState(colorWithHexString("5d5d5d"), UIControlStateNormal);
    // Orange belongs to the disabled state; the selected state gets a title but no colour of its
    // own.
    tab->setTitleColor_forState(colorWithHexString("ff9308"), UIControlStateDisabled);
    tab->setBackgroundColor(UIColor::clearColor());
    wireTab(*tab, index);
    scrollView()->addSubview(tab);
    return width;
}

CGFloat ServerColumnControl::contentHeight() const
{
    return bounds().size.height;
}

void ServerColumnControl::tabDeselected(UIButton& tab, bool changed)
{
    if (changed)
        animateFont(tab, 14);
}

void ServerColumnControl::tabSelected(UIButton& tab)
{
    animateFont(tab, 17);
}
