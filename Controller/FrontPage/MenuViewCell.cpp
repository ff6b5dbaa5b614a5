/*
 * Fills the icon grid from an array of entries, making each slot's button and label on first need
 * and finding them by tag afterwards. setDataArray keeps the array and shows it; clickMenu turns
 * the sender's tag back into an index into that same array. Tags and array order must therefore
 * stay in step.
 */
#include "Controller/FrontPage/MenuViewCell.h"

#include "Controller/FrontPage/FrontPageStyle.h"
#include "foundation/imageloader/UIButton+WebCache.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/PushAndSchemeManager.h"

#include <algorithm>

MenuViewCell::MenuViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

void MenuViewCell::setDataArray(const Array& entries)
{
    m_dataArray = entries;
    double scale = UIScreen::mainScreen().bounds().size.width / 320;
    // Entries after the eighth stay in m_dataArray but get no slot.
    size_t shown = std::min(entries.size(), kMaxEntries);
    // One line of icons is taller than each of two: at 375 points wide it is 93 high, while two
    // lines share 179, cut to 89 each.
    long lineHeight = shown <= 4 ? static_cast<long>(scale * 80) : static_cast<long>(scale * 153) / 2;
    long icon = static_cast<long>(scale * 40);
    long column = static_cast<long>(frontPageWidth() / 4);
    // Spare height is split above the icon and below the name. At 320 points with one line, (80 -
    // 21 - 40) / 2 gives 9, so the icon spans 9 to 49 and the name starts at 55.
    long top = (lineHeight - 21 - icon) / 2;
    for (size_t k = 0; k < kMaxEntries; ++k) {
        auto* button = dynamic_cast<UIButton*>(contentView()->viewWithTag(kIconTag + static_cast<long>(k)));
        auto* label = dynamic_cast<UILabel*>(contentView()->viewWithTag(kNameTag + static_cast<long>(k)));
        // Views of unused slots are hidden, not removed, so a longer array can show them again
        // later.
        if (k >= shown) {
            if (button)
                button->setHidden(true);
            if (label)
                label->setHidden(true);
            continue;
        }
        long line = static_cast<long>(k / 4);
        long col = static_cast<long>(k % 4);
        if (!button) {
            auto made = UIButton::buttonWithType(UIButtonType::Custom);
            // The raw pointer outlives the local shared pointer only because the content view
            // takes the button as a subview below.
            button = made.get();
            button->setFrame(CGRectMake(column * col + (column - icon) / 2, lineHeight * line + top, icon, icon));
            button->setTag(kIconTag + static_cast<long>(k));
            button->imageView()->setContentMode(UIViewContentMode::ScaleAspectFill);
            // The button keeps this handler and the cell keeps the button, so a strong pointer
            // here would hold the cell alive for good. In the constructor weak_from_this would
            // still be empty, so this must not move there.
            std::weak_ptr<UIResponder> weakSelf = weak_from_this();
            button->addTarget_action_forControlEvents(this, [weakSelf](UIControl& sender) {
                if (auto self = weakSelf.lock())
                    static_cast<MenuViewCell&>(*self).clickMenu(sender);
            }, UIControlEventTouchUpInside);
            contentView()->addSubview(made);
        }
        if (!label) {
            auto made = std::make_shared<UILabel>(CGRectMake(column * col, lineHeight * line + lineHeight - 16 - top, column, 21));
            made->setTag(kNameTag + static_cast<long>(k));
            label = made.get();
            contentView()->addSubview(made);
        }
        const Value& entry = entries[k];
        // Picture and name are set on every call, since a slot found by tag still shows its former
        // entry.
        setImageWithURL_placeholderImage(*button, TextUtil::trimWhitespaceAndNewlines(entry["image"].stringValue()),
            UIImage::imageNamed("i32_icon_head_placeholder"));
        label->setText(entry["name"].stringValue());
        label->setTextAlignment(NSTextAlignment::Center);
        label->setBackgroundColor(UIColor::clearColor());
        label->setFont(UIFont::systemFontOfSize(12));
        label->setTextColor(frontPageRGB(94, 94, 94));
        button->setHidden(false);
        label->setHidden(false);
    }
    setNeedsLayout();
}

void MenuViewCell::clickMenu(UIControl& sender)
{
    long index = sender.tag() - kIconTag;
    // The method is public and takes any sender, so the index is checked: tag 303 gives entry 3, a
    // tag below 300 is ignored.
    if (index < 0 || static_cast<size_t>(index) >= m_dataArray.size())
        return;
    const Value& entry = m_dataArray[static_cast<size_t>(index)];
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("头条", entry["name"].stringValue());
    if (auto router = PushAndSchemeManager::sharePushAndSchemeManager())
        router->dealOpenUrlWithUrl(URL(TextUtil::trimWhitespaceAndNewlines(entry["url"].stringValue())));
}
