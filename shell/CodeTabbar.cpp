/*
 * Builds the tab bar's item list from the stored server flags and turns a list of items into
 * buttons. getTabbarDatas describes the tabs, setButtonsArray lays out the items it is given, and
 * a tap travels through clickTabbar to onItemSelected. Buttons are found again by tag rather than
 * kept in a member, so layout, selection and tap handling all depend on the same tag numbering.
 * The tap itself does not move the selection: the owner does that with setSelectedWithTag.
 */
#include "shell/CodeTabbar.h"

#include "foundation/Category/NSString+Extension.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "shell/Config.h"

#include <cmath>

namespace {

struct TabItem {
    const char* key;
    const char* title;
    const char* iconNormal;
    const char* iconHigh;
    bool (*isOn)();
};

// Gives the home tab a predicate like the others, so getTabbarDatas needs no special case.
bool alwaysOn()
{
    return true;
}

// The Config getters named "Hidden" return true for a tab that is switched on, so they stand here
// without negation. The row order decides both the order of the items and their "index" numbers.
const TabItem tabItems[] = {
    { CodeTabbar::homeKey, "头条", "tabbar_head_n.png", "tabbar_head_h.png", alwaysOn },
    { CodeTabbar::gameKey, "手游", "tabbar_game_n.png", "tabbar_game_h.png", Config::enableGame },
    { CodeTabbar::strategyKey, "攻略", "tabbar_gl_n.png", "tabbar_gl_h.png", Config::isTabbarStrategyHidden },
    { CodeTabbar::jiaoyiKey, "交易", "tabbar_trading_n.png", "tabbar_trading_h.png", Config::isTabbarJiaoyiHidden },
    { CodeTabbar::showKey, "秀场", "tabbar_show_n.png", "tabbar_show_h.png", Config::isTabbarShowHidden },
    { CodeTabbar::myKey, "我的", "tabbar_my_n.png", "tabbar_my_h.png", Config::isTabbarMyHidden },
};

constexpr CGSize tradePictureSize { 64, 49 };

// A missing entry and one that is not a string both give an empty text.
std::string trimmedEntry(const Dictionary& dictionary, std::string_view key)
{
    const Value* entry = dictionary.find(key);
    if (!entry || !entry->isString())
        return {};
    return trimString(entry->asString()).value_or("");
}

}

CodeTabbar::CodeTabbar(const CGRect& frame)
    : UIView(frame)
{
}

// The index counts the switched-on items met so far. With game off and strategy on, home gets "0",
// game "-1" and strategy "1". setButtonsArray does not read this number, so items that are off
// must be left out before the list is passed to it.
Array CodeTabbar::getTabbarDatas()
{
    Array items;
    long index = 0;
    for (const TabItem& item : tabItems) {
        bool on = item.isOn();
        items.push_back(Value::dictionary({
            { "key", item.key },
            { "title", item.title },
            { "icon_normal", item.iconNormal },
            { "icon_high", item.iconHigh },
            { "index", std::to_string(on ? index : -1) },
        }));
        if (on)
            ++index;
    }
    return items;
}

// The result points into the caller's array and is valid only while that array lives unchanged.
const Value* CodeTabbar::itemWithKey(const Array& items, std::string_view key)
{
    for (const Value& item : items) {
        if (item["key"].stringValue() == key)
            return &item;
    }
    return nullptr;
}

void CodeTabbar::setButtonsArray(Array items)
{
    m_buttonsArray = std::move(items);
    size_t count = std::min(m_buttonsArray.size(), maximumItems);
    if (count > 0) {
        // Rounding down keeps the buttons on whole points: a width of 414 with five items gives 82
        // each, leaving 4 points free at the right. The count check above also prevents a division
        // by zero.
        CGFloat width = std::floor(std::floor(bounds().size.width) / static_cast<CGFloat>(count));
        CGFloat height = std::floor(bounds().size.height);
        for (size_t position = 0; position < count; ++position)
            layoutButton(m_buttonsArray[position], static_cast<long>(position), width, height);
    }
    if (!m_separator) {
        m_separator = std::make_shared<UIView>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, 1));
        m_separator->setBackgroundColor(UIColor(238 / 255.0, 238 / 255.0, 238 / 255.0, 1));
        addSubview(m_separator);
    }
}

// Reuses the button already tagged for this position, so laying the bar out again adds no second
// button or tap handler.
std::shared_ptr<UIButton> CodeTabbar::buttonAt(long position)
{
    long tag = buttonTagBase + position;
    for (const auto& subview : subviews()) {
        if (subview->tag() == tag) {
            if (auto button = std::dynamic_pointer_cast<UIButton>(subview))
                return button;
        }
    }
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTag(tag);
    button->addTarget_action_forControlEvents(this, [this](UIControl& sender) { clickTabbar(sender); }, UIControlEventTouchUpInside);
    addSubview(button);
    return button;
}

void CodeTabbar::layoutButton(const Value& item, long position, CGFloat width, CGFloat height)
{
    auto button = buttonAt(position);
    button->setFrame(CGRectMake(static_cast<CGFloat>(position) * width, 0, width, height));
    auto normal = UIImage::imageNamed(item["icon_normal"].stringValue());
    auto high = UIImage::imageNamed(item["icon_high"].stringValue());
    button->setImage_forState(normal, UIControlStateNormal);
    button->setImage_forState(high, UIControlStateHighlighted);
    button->setImage_forState(high, UIControlStateDisabled);
    button->setContentVerticalAlignment(UIControlContentVerticalAlignment::Bottom);
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Center);
    // Runs after the bundled pictures are set, because it replaces them when the server has sent
    // its own.
    if (item["key"].stringValue() == jiaoyiKey)
        applyTradePictures(*button);
}

// The server may dress the trade tab in pictures of its own: the button
// takes whatever the loaders show at once (from memory, else their
// placeholders).
void CodeTabbar::applyTradePictures(UIButton& button)
{
    std::optional<Dictionary> pay = Config::getTabbar_Pay();
    if (!pay)
        return;
    CGRect frame { CGPointZero, tradePictureSize };
    auto normalView = std::make_shared<UIImageView>(frame);
    auto pressedView = std::make_shared<UIImageView>(frame);
    setImageWithURL_placeholderImage(*normalView, trimmedEntry(*pay, "image_normal"), UIImage::imageNamed("tabbar_trading_n"));
    setImageWithURL_placeholderImage(*pressedView, trimmedEntry(*pay, "image_pressed"), UIImage::imageNamed("tabbar_trading_h"));
    button.setImage_forState(normalView->image(), UIControlStateNormal);
    button.setImage_forState(pressedView->image(), UIControlStateHighlighted);
    button.setImage_forState(pressedView->image(), UIControlStateDisabled);
    m_tradePictureViews = { normalView, pressedView };
}

// Takes a tag, not a position: 202 disables the third button. Subviews tagged below 200, such as
// the separator, are skipped.
void CodeTabbar::setSelectedWithTag(long tag)
{
    for (const auto& subview : subviews()) {
        if (subview->tag() < buttonTagBase)
            continue;
        if (auto button = std::dynamic_pointer_cast<UIControl>(subview))
            button->setEnabled(subview->tag() != tag);
    }
}

void CodeTabbar::clickTabbar(UIControl& button)
{
    if (button.tag() < buttonTagBase || !onItemSelected)
        return;
    if (auto* tapped = dynamic_cast<UIButton*>(&button))
        onItemSelected(*tapped);
}
