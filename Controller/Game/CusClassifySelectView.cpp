/*
 * Supplies a tab strip with picture buttons and its content height; the strip itself comes from
 * GameTabStrip. Each added tab is wired by the base class under its index, put in the shared
 * scroll view, and its width is returned to the caller.
 */
#include "Controller/Game/CusClassifySelectView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

namespace {

constexpr CGFloat kTabHeight = 89;

} // namespace

std::shared_ptr<CusClassifySelectView> CusClassifySelectView::loadFromXib()
{
    return std::make_shared<CusClassifySelectView>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kTabHeight));
}

CusClassifySelectView::CusClassifySelectView(const CGRect& frame)
    : GameTabStrip(frame)
{
    setBackgroundColor(UIColor::whiteColor());
}

CGFloat CusClassifySelectView::addTab(const Value& column, long index, CGFloat x)
{
    // A quarter of the control, so 80 points at a width of 320. A fifth tab lies beyond the
    // visible edge.
    CGFloat width = bounds().size.width * 0.25;
    auto tab = std::make_shared<UIButton>(CGRectMake(x, 0, width, kTabHeight));
    auto normal = UIImage::imageNamed(column["image"].stringValue());
    auto selected = UIImage::imageNamed(column["image_s"].stringValue());
    tab->setImage_forState(normal, UIControlStateNormal);
    tab->setImage_forState(selected, UIControlStateSelected);
    // Pressed and disabled tabs share the selected picture, so a tab that is disabled while chosen
    // still looks chosen.
    tab->setImage_forState(selected, UIControlStateHighlighted);
    tab->setImage_forState(selected, UIControlStateDisabled);
    tab->setBackgroundColor(UIColor::whiteColor());
    wireTab(*tab, index);
    scrollView()->addSubview(tab);
    return width;
}

CGFloat CusClassifySelectView::contentHeight() const
{
    return listView()->frame().size.height;
}
