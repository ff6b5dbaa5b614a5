/*
 * Fills a fixed grid of eight icon buttons with names from a list of entries and turns them over
 * when the list is new. loadDataWithModel hides the spare slots and decides by the shared mark
 * whether to go on; the loading method then fills the slots and queues a flipSlot for each entry.
 * Button tags carry the entry's index, which iconClicked uses to find the address to open.
 */
#include "Controller/FrontPage/EnterCell.h"

#include "Controller/FrontPage/FrontPageStyle.h"
#include "foundation/Category/NSObject+Extention.h"
#include "foundation/imageloader/UIButton+WebCache.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewAnimator.h"
#include "shell/Analytics/DataReporter.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether the entry list now kept has been turned over, for every cell.
bool entriesAnimated = false;

constexpr double kIconSize = 40;
constexpr double kLabelHeight = 21;

std::shared_ptr<UIImage> iconPlaceholder()
{
    return UIImage::imageNamed("i32_icon_head_placeholder");
}

std::string trimmedText(const Value& entry, const char* key)
{
    return TextUtil::trimWhitespaceAndNewlines(entry[key].stringValue());
}

// The block of changes is empty because flipSlot alters the view beforehand; only the turning
// itself is wanted here.
void flip(const std::shared_ptr<UIView>& view, unsigned long direction)
{
    UIView::transitionWithView_duration_options_animations_completion(view, EnterCell::kFlipDuration, direction, [] { }, nullptr);
}

} // namespace

EnterCell::EnterCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    for (auto& slot : m_slots) {
        slot.button = UIButton::buttonWithType(UIButtonType::Custom);
        slot.button->imageView()->setContentMode(UIViewContentMode::ScaleAspectFill);
        slot.button->addTarget_action_forControlEvents(this, [this](UIControl& sender) { iconClicked(sender); }, UIControlEventTouchUpInside);
        slot.label = std::make_shared<UILabel>();
        slot.label->setTextAlignment(NSTextAlignment::Center);
        slot.label->setBackgroundColor(UIColor::clearColor());
        slot.label->setFont(UIFont::systemFontOfSize(12));
        slot.label->setTextColor(frontPageRGB(94, 94, 94));
        contentView()->addSubview(slot.button);
        contentView()->addSubview(slot.label);
    }
}

// The delayed flips hold a bare pointer to this cell, so they must be cancelled before it goes.
EnterCell::~EnterCell()
{
    cancelBlockRequested(this);
}

// Two lines of four columns, each an icon over its name.
void EnterCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    double column = std::floor(bounds.size.width / 4);
    double line = std::floor(bounds.size.height / 2);
    double top = std::floor((line - kLabelHeight - kIconSize) / 2);
    for (size_t k = 0; k < kSlotCount; ++k) {
        double x = column * static_cast<double>(k % 4);
        double y = line * static_cast<double>(k / 4);
        m_slots[k].button->setFrame(CGRectMake(x + std::floor((column - kIconSize) / 2), y + top, kIconSize, kIconSize));
        m_slots[k].label->setFrame(CGRectMake(x, y + top + kIconSize, column, kLabelHeight));
    }
}

void EnterCell::loadDataWithModel(const Array& entries)
{
    // With five entries this hides slots 5 to 7; with eight or more it does nothing. It runs
    // before the early return below.
    for (size_t k = std::min(entries.size(), kSlotCount); k < kSlotCount; ++k) {
        m_slots[k].button->setHidden(true);
        m_slots[k].label->setHidden(true);
    }
    // The comparison must come before m_data is replaced, or a new list would never clear the
    // mark.
    if (entries != m_data)
        entriesAnimated = false;
    m_data = entries;
    if (entriesAnimated)
        return;
    loadButtonImageAndTitleWithAnimation(true);
    entriesAnimated = true;
}

void EnterCell::updateRedPoint()
{
    // The list passed is the cell's own and compares equal, so the shared mark alone decides
    // whether anything is loaded.
    loadDataWithModel(m_data);
}

void EnterCell::loadButtonImageAndTitleWithAnimation(bool animated)
{
    size_t count = std::min(m_data.size(), kSlotCount);
    for (size_t i = 0; i < count; ++i) {
        const Value& entry = m_data[i];
        // Equal entries share the first one's slot.
        size_t slot = static_cast<size_t>(std::find(m_data.begin(), m_data.begin() + static_cast<long>(count), entry) - m_data.begin());
        auto& [button, label] = m_slots[slot];
        button->setHidden(false);
        label->setHidden(false);
        // The tag takes i and not slot. For entries A, B, A the third one writes to slot 0 and
        // leaves tag 1003 there, which leads to index 2, an entry equal to the first.
        button->setTag(kFirstIconTag + static_cast<long>(i));
        label->setText(entry["name"].stringValue());
        if (!animated) {
            button->setImage_forState(UIImage::imageNamed("i32_icon_head_" + std::to_string(i + 1)), UIControlStateNormal);
            continue;
        }
        setImageWithURL_placeholderImage(*button, trimmedText(entry, "image"), iconPlaceholder());
        // The flip may run after m_data has been replaced, so it gets its own copy of the entry
        // instead of a reference into the list.
        Value kept = entry;
        performBlock_AfterDelay(this, [this, slot, kept] { flipSlot(slot, kept); }, slot < 4 ? 0 : kSecondLineDelay);
    }
}

// The icon asks for its picture again and turns over, the first line from
// the left and the second from the right; the name turns from the right.
void EnterCell::flipSlot(size_t slot, const Value& entry)
{
    auto& [button, label] = m_slots[slot];
    setImageWithURL_placeholderImage(*button, trimmedText(entry, "image"), iconPlaceholder());
    flip(button, slot < 4 ? UIViewAnimationOptionTransitionFlipFromLeft : UIViewAnimationOptionTransitionFlipFromRight);
    flip(label, UIViewAnimationOptionTransitionFlipFromRight);
}

void EnterCell::animateView(const std::shared_ptr<UIView>& view)
{
    flip(view, UIViewAnimationOptionTransitionFlipFromLeft);
}

void EnterCell::iconClicked(UIControl& button)
{
    // Tag 1001 gives index 0. A tag outside the present list is ignored, as the list may have
    // changed since the tag was set.
    long index = button.tag() - kFirstIconTag;
    if (index < 0 || static_cast<size_t>(index) >= m_data.size())
        return;
    const Value& entry = m_data[static_cast<size_t>(index)];
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("头条", entry["name"].stringValue());
    UIApplication::sharedApplication().openURL(URL(trimmedText(entry, "url")));
}
