#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class UIBarButtonItem;
class UIButton;
class UIImage;
class UILabel;
class UINavigationItem;

enum class UIBarStyle : long {
    Default = 0,
    Black = 1,
    BlackOpaque = 1,
    BlackTranslucent = 2,
};

enum class UIBarMetrics : long {
    Default = 0,
    Compact = 1,
    DefaultPrompt = 101,
    CompactPrompt = 102,
    LandscapePhone = Compact,
};

// The bar at the top of a navigation controller, showing its top item: the
// back button (the previous item's back item title, else its title, else
// "Back", unless the top item hides it or has left items), the left items
// from the left edge, the right items from the right edge, and the title
// view or the title centred between them.
//
// Look: the background image for the default metrics when one is set, else
// the bar tint colour (a near-white or, in the black style, near-black
// default), a little transparent while translucent, with a hairline at the
// bottom. The background also runs up under the status bar by
// backgroundExtensionAbove() points. The title takes its font and colour
// from titleTextAttributes (bold 17 points, black or white by style); item
// buttons take the tint colour.
//
// Item views are rebuilt whenever the items or anything shown of them
// change, and placed on the next layout pass.
class UINavigationBar : public UIView {
public:
    static constexpr CGFloat kHeight = 44;
    static constexpr CGFloat kEdgeMargin = 16;
    static constexpr CGFloat kItemSpacing = 8;

    UINavigationBar();
    explicit UINavigationBar(const CGRect& frame);
    ~UINavigationBar() override;

    UIBarStyle barStyle() const { return m_barStyle; }
    void setBarStyle(UIBarStyle style);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);
    const std::optional<UIColor>& barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const std::optional<UIColor>& color);
    void setBackgroundImage_forBarMetrics(const std::shared_ptr<UIImage>& image, UIBarMetrics metrics);
    std::shared_ptr<UIImage> backgroundImageForBarMetrics(UIBarMetrics metrics) const;
    const TextAttributes& titleTextAttributes() const { return m_titleTextAttributes; }
    void setTitleTextAttributes(const TextAttributes& attributes);

    const std::vector<std::shared_ptr<UINavigationItem>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<UINavigationItem>> items);
    void setItems_animated(std::vector<std::shared_ptr<UINavigationItem>> items, bool animated);
    void pushNavigationItem_animated(const std::shared_ptr<UINavigationItem>& item, bool animated);
    std::shared_ptr<UINavigationItem> popNavigationItemAnimated(bool animated);
    std::shared_ptr<UINavigationItem> topItem() const;
    std::shared_ptr<UINavigationItem> backItem() const;

    // What a tap on the back button does (the navigation controller pops).
    void setBackButtonAction(std::function<void()> action) { m_backButtonAction = std::move(action); }
    // The back button shown for the top item, if any.
    const std::shared_ptr<UIButton>& backButton() const { return m_backButton; }
    CGFloat backgroundExtensionAbove() const { return m_backgroundExtension; }
    void setBackgroundExtensionAbove(CGFloat height);

    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;
    bool contentMayExceedBounds() const override { return m_backgroundExtension > 0; }

private:
    struct Slot {
        std::shared_ptr<UIBarButtonItem> item;
        std::shared_ptr<UIView> view;
    };

    void itemsChanged();
    void rebuild();
    void removeItemViews();
    std::shared_ptr<UIView> viewForItem(const std::shared_ptr<UIBarButtonItem>& item);
    std::shared_ptr<UIButton> makeBackButton();
    std::string backTitle() const;
    UIColor backgroundColor() const;
    UIColor titleColor() const;
    // Places the slots from the edge inwards; answers how far they reach.
    CGFloat placeLeft(const std::vector<Slot>& slots, CGFloat x);
    CGFloat placeRight(const std::vector<Slot>& slots, CGFloat x);
    void placeTitle(CGFloat leftEnd, CGFloat rightStart);

    UIBarStyle m_barStyle { UIBarStyle::Default };
    bool m_translucent { true };
    std::optional<UIColor> m_barTintColor;
    std::map<UIBarMetrics, std::shared_ptr<UIImage>> m_backgroundImages;
    TextAttributes m_titleTextAttributes;
    std::vector<std::shared_ptr<UINavigationItem>> m_items;
    std::function<void()> m_backButtonAction;
    CGFloat m_backgroundExtension { 0 };

    std::shared_ptr<UIButton> m_backButton;
    std::vector<Slot> m_leftSlots;
    std::vector<Slot> m_rightSlots;
    std::shared_ptr<UIView> m_titleView;
    std::shared_ptr<UILabel> m_titleLabel;
};
