/*
 * Lays out one table row of four fixed slots, each an icon button above a name label, with a thin
 * line along the bottom. The constructor builds all the slots once, and loadDataWithModel then
 * fills or hides them each time the row is given apps. The tag set on each button ties a tap to
 * the entry in m_data, so iconClicked opens the app from the latest load.
 */
#include "Controller/Game/AppsCell.h"

#include "Controller/Game/SKStoreProductManger.h"
#include "Model/FrontPage/App.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/imageloader/UIButton+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr CGFloat kAppIconSize = 60;
constexpr CGFloat kAppIconTop = 15;
constexpr CGFloat kAppNameHeight = 20;
constexpr CGFloat kAppRowWidth = 320;

} // namespace

AppsCell::AppsCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_line(std::make_shared<UILabel>())
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    for (size_t index = 0; index < kIconCount; ++index) {
        auto icon = std::make_shared<UIButton>();
        // iconClicked subtracts the same base to find the app, so the tags must stay consecutive
        // and in slot order.
        icon->setTag(kFirstIconTag + static_cast<long>(index));
        icon->setClipsToBounds(true);
        icon->addTarget_action_forControlEvents(this, [this](UIControl& sender) { iconClicked(static_cast<UIButton&>(sender)); }, UIControlEventTouchUpInside);
        auto name = std::make_shared<UILabel>();
        name->setFont(UIFont::systemFontOfSize(12));
        name->setTextColor(colorWithHex("#48423c"));
        name->setTextAlignment(NSTextAlignment::Center);
        contentView()->addSubview(icon);
        contentView()->addSubview(name);
        m_iconViews[index] = std::move(icon);
        m_labels[index] = std::move(name);
    }
    m_line->setBackgroundColor(colorWithHex("#e5e5e5"));
    contentView()->addSubview(m_line);
}

void AppsCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    // Each slot is 320 / 4 = 80 wide whatever the screen. The second slot starts at 80, so its
    // icon spans 90 to 150 and its name 82 to 158, at a top of 15 + 60 + 6 = 81.
    CGFloat slot = kAppRowWidth / kIconCount;
    for (size_t index = 0; index < kIconCount; ++index) {
        CGFloat left = slot * static_cast<CGFloat>(index);
        m_iconViews[index]->setFrame(CGRectMake(left + (slot - kAppIconSize) / 2, kAppIconTop, kAppIconSize, kAppIconSize));
        m_labels[index]->setFrame(CGRectMake(left + 2, kAppIconTop + kAppIconSize + 6, slot - 4, kAppNameHeight));
    }
}

void AppsCell::loadDataWithModel(const std::vector<std::shared_ptr<App>>& apps)
{
    // On screens of scale 2 or more the line is half a point thick and sits at 114.5; otherwise it
    // is a full point at 114. Either way it ends at the row's height of 115.
    CGFloat thickness = UIScreen::mainScreen().scale() >= 2 ? 0.5 : 1;
    m_line->setFrame(CGRectMake(0, kHeight - thickness, kAppRowWidth, thickness));
    m_data = apps;
    for (size_t index = 0; index < kIconCount; ++index) {
        const auto& icon = m_iconViews[index];
        const auto& name = m_labels[index];
        // A missing or null app hides its slot. Every slot is set on each load because a reused
        // row may have shown more apps before; entries past the fourth are kept in m_data but not
        // displayed.
        const bool shown = index < m_data.size() && m_data[index];
        icon->setHidden(!shown);
        name->setHidden(!shown);
        if (!shown)
            continue;
        setBackgroundImageWithURL_placeholderImage(*icon, m_data[index]->img, UIImage::imageNamed("placeholder-feature.png"));
        icon->setCornerRadius(8);
        name->setText(m_data[index]->name);
    }
}

void AppsCell::iconClicked(const UIButton& icon)
{
    // Tag 1003 gives index 2. A foreign tag, an index past the loaded apps or a null entry ends
    // the call without opening anything.
    long index = icon.tag() - kFirstIconTag;
    if (index < 0 || static_cast<size_t>(index) >= m_data.size() || !m_data[static_cast<size_t>(index)])
        return;
    SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(m_data[static_cast<size_t>(index)]->url);
}
