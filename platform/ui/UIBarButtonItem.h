#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIImage;
class UIView;

enum class UIBarButtonItemStyle : long {
    Plain = 0,
    Bordered = 1,
    Done = 2,
};

enum class UIBarButtonSystemItem : long {
    Done = 0,
    Cancel = 1,
    Edit = 2,
    Save = 3,
    Add = 4,
    FlexibleSpace = 5,
    FixedSpace = 6,
    Action = 9,
    Search = 12,
    Refresh = 13,
    Trash = 16,
};

// An item of a navigation bar: a title, an image, a custom view, or a
// space (a fixed space of `width` points, which may be negative to pull the
// next item towards the bar's edge). The bar shows title and image items as
// buttons that run the action on touch-up inside; a custom view is shown as
// it is and handles its own touches.
//
// Items are shared (std::shared_ptr); the bar that shows an item installs
// the change handler, through which it hears of changes.
class UIBarButtonItem {
public:
    using Action = std::function<void(UIBarButtonItem& sender)>;

    UIBarButtonItem(std::string title, UIBarButtonItemStyle style, Action action);
    UIBarButtonItem(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style, Action action);
    UIBarButtonItem(UIBarButtonSystemItem systemItem, Action action);
    explicit UIBarButtonItem(std::shared_ptr<UIView> customView);

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);
    const std::shared_ptr<UIImage>& image() const { return m_image; }
    void setImage(const std::shared_ptr<UIImage>& image);
    const std::shared_ptr<UIView>& customView() const { return m_customView; }
    void setCustomView(const std::shared_ptr<UIView>& view);
    UIBarButtonItemStyle style() const { return m_style; }
    void setStyle(UIBarButtonItemStyle style) { m_style = style; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    const std::optional<UIColor>& tintColor() const { return m_tintColor; }
    void setTintColor(const std::optional<UIColor>& color);
    // The width of a fixed space; 0 elsewhere means the content's width.
    CGFloat width() const { return m_width; }
    void setWidth(CGFloat width);
    long tag() const { return m_tag; }
    void setTag(long tag) { m_tag = tag; }
    bool isFixedSpace() const { return m_systemItem == UIBarButtonSystemItem::FixedSpace; }
    bool isFlexibleSpace() const { return m_systemItem == UIBarButtonSystemItem::FlexibleSpace; }

    const Action& action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }
    // What a tap on the item's button does: runs the action when enabled.
    void performAction();

    void setChangeHandler(std::function<void()> handler) { m_changeHandler = std::move(handler); }

private:
    void changed();

    std::string m_title;
    std::shared_ptr<UIImage> m_image;
    std::shared_ptr<UIView> m_customView;
    UIBarButtonItemStyle m_style { UIBarButtonItemStyle::Plain };
    std::optional<UIBarButtonSystemItem> m_systemItem;
    bool m_enabled { true };
    std::optional<UIColor> m_tintColor;
    CGFloat m_width { 0 };
    long m_tag { 0 };
    Action m_action;
    std::function<void()> m_changeHandler;
};
