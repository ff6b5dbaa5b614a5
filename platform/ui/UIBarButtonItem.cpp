/*
 * Holds the state of one navigation-bar item and tells its bar when that state changes. The
 * constructors fill in a title, an image, a system item or a custom view; the setters in this file
 * store a value and then call changed(), which runs the handler installed with setChangeHandler().
 * Taps come in through performAction(), which hands the item to its action.
 */
#include "platform/ui/UIBarButtonItem.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

namespace {

std::string titleOfSystemItem(UIBarButtonSystemItem item)
{
    switch (item) {
    case UIBarButtonSystemItem::Done: return "Done";
    case UIBarButtonSystemItem::Cancel: return "Cancel";
    case UIBarButtonSystemItem::Edit: return "Edit";
    case UIBarButtonSystemItem::Save: return "Save";
    case UIBarButtonSystemItem::Add: return "+";
    case UIBarButtonSystemItem::Action: return "Share";
    case UIBarButtonSystemItem::Search: return "Search";
    case UIBarButtonSystemItem::Refresh: return "Refresh";
    case UIBarButtonSystemItem::Trash: return "Delete";
    case UIBarButtonSystemItem::FlexibleSpace:
    case UIBarButtonSystemItem::FixedSpace:
        break;
    }
    return {};
}

}

UIBarButtonItem::UIBarButtonItem(std::string title, UIBarButtonItemStyle style, Action action)
    : m_title(std::move(title))
    , m_style(style)
    , m_action(std::move(action))
{
}

UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style, Action action)
    : m_image(std::move(image))
    , m_style(style)
    , m_action(std::move(action))
{
}

// Only Done gets the Done style; Save, for example, gives the title "Save" and Plain. The system
// item is kept as well, because a space has an empty title and is recognised through m_systemItem
// alone.
UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem systemItem, Action action)
    : m_title(titleOfSystemItem(systemItem))
    , m_style(systemItem == UIBarButtonSystemItem::Done ? UIBarButtonItemStyle::Done : UIBarButtonItemStyle::Plain)
    , m_systemItem(systemItem)
    , m_action(std::move(action))
{
}

UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIView> customView)
    : m_customView(std::move(customView))
{
}

// Setters call this after storing, so the handler reads the new value. It runs even when the value
// is the same as before.
void UIBarButtonItem::changed()
{
    if (m_changeHandler)
        m_changeHandler();
}

void UIBarButtonItem::setTitle(const std::string& title)
{
    m_title = title;
    changed();
}

void UIBarButtonItem::setImage(const std::shared_ptr<UIImage>& image)
{
    m_image = image;
    changed();
}

void UIBarButtonItem::setCustomView(const std::shared_ptr<UIView>& view)
{
    m_customView = view;
    changed();
}

void UIBarButtonItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    changed();
}

void UIBarButtonItem::setTintColor(const std::optional<UIColor>& color)
{
    m_tintColor = color;
    changed();
}

void UIBarButtonItem::setWidth(CGFloat width)
{
    m_width = width;
    changed();
}

void UIBarButtonItem::performAction()
{
    if (!m_enabled || !m_action)
        return;
    // The action may replace itself (or the screen that holds this item).
    Action action = m_action;
    // This stays the last use of the item here, since the action may drop the last reference to
    // it.
    action(*this);
}
