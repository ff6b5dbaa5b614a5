#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <vector>

class UIButton;
class UIControl;
class UIImageView;

// The app's own tab bar, laid over the system one: one picture button per
// tab item, side by side, the selected one disabled (showing its
// highlighted picture and ignoring taps). The button at position p has the
// tag 200 + p.
class CodeTabbar : public UIView {
public:
    static constexpr long buttonTagBase = 200;
    static constexpr size_t maximumItems = 5;

    // Item keys, in table order.
    static constexpr const char* homeKey = "home";
    static constexpr const char* gameKey = "game";
    static constexpr const char* strategyKey = "strategy";
    static constexpr const char* jiaoyiKey = "jiaoyi";
    static constexpr const char* showKey = "show";
    static constexpr const char* myKey = "my";

    explicit CodeTabbar(const CGRect& frame);

    // The six tab items, always in the same order, each a dictionary with
    // "key", "title", "icon_normal", "icon_high" and "index": the item's
    // position among the items switched on by the server's flags ("home" is
    // always "0"), or "-1" when it is off.
    static Array getTabbarDatas();
    // The item of `key` in `items`; nothing when absent.
    static const Value* itemWithKey(const Array& items, std::string_view key);

    const Array& buttonsArray() const { return m_buttonsArray; }
    // Keeps the items (at most five are shown) and lays out their buttons.
    void setButtonsArray(Array items);
    // Enables every button but the one with `tag`.
    void setSelectedWithTag(long tag);
    void clickTabbar(UIControl& button);

    // Called with the tapped button.
    std::function<void(UIButton& button)> onItemSelected;

private:
    void layoutButton(const Value& item, long position, CGFloat width, CGFloat height);
    void applyTradePictures(UIButton& button);
    std::shared_ptr<UIButton> buttonAt(long position);

    Array m_buttonsArray;
    std::shared_ptr<UIView> m_separator;
    // The trade pictures' loaders; kept so that their downloads finish
    // into the image cache for the next build of the bar.
    std::vector<std::shared_ptr<UIImageView>> m_tradePictureViews;
};
