/*
 * Stores the parts of a navigation item and reports edits through one change handler. The setters
 * store the new value first and then call changed(), so a handler that reads the item sees the new
 * state. The same handler is also given to the bar button items held here. The singular and
 * _animated setters end in the plural or plain setter, which does the work.
 */
#include "platform/ui/UINavigationItem.h"

UINavigationItem::UINavigationItem(std::string title)
    : m_title(std::move(title))
{
}

void UINavigationItem::changed()
{
    // Calling an empty std::function throws, and the item has no handler until setChangeHandler()
    // gives it one.
    if (m_changeHandler)
        m_changeHandler();
}

void UINavigationItem::setChangeHandler(std::function<void()> handler)
{
    // Stored first because watch() hands out m_changeHandler, not the argument.
    m_changeHandler = std::move(handler);
    watch(m_leftItems);
    watch(m_rightItems);
    if (m_backItem)
        m_backItem->setChangeHandler(m_changeHandler);
}

// Hands over the handler as it is now, so this has to run again when either the handler or a list
// is replaced.
void UINavigationItem::watch(const Items& items)
{
    for (const auto& item : items) {
        if (item)
            item->setChangeHandler(m_changeHandler);
    }
}

void UINavigationItem::setTitle(const std::string& title)
{
    // An equal title returns early and causes no redraw.
    if (title == m_title)
        return;
    m_title = title;
    changed();
}

void UINavigationItem::setTitleView(const std::shared_ptr<UIView>& view)
{
    m_titleView = view;
    changed();
}

std::shared_ptr<UIBarButtonItem> UINavigationItem::leftBarButtonItem() const
{
    return m_leftItems.empty() ? nullptr : m_leftItems.front();
}

void UINavigationItem::setLeftBarButtonItem(const std::shared_ptr<UIBarButtonItem>& item)
{
    // A null item becomes an empty list, which clears the side.
    setLeftBarButtonItems(item ? Items { item } : Items {});
}

void UINavigationItem::setLeftBarButtonItem_animated(const std::shared_ptr<UIBarButtonItem>& item, bool)
{
    setLeftBarButtonItem(item);
}

void UINavigationItem::setLeftBarButtonItems(Items items)
{
    // Nulls are dropped before storing: { a, nullptr, b } becomes { a, b }, so the singular getter
    // returns nullptr only for an empty side.
    std::erase(items, nullptr);
    m_leftItems = std::move(items);
    watch(m_leftItems);
    changed();
}

void UINavigationItem::setLeftBarButtonItems_animated(Items items, bool)
{
    setLeftBarButtonItems(std::move(items));
}

std::shared_ptr<UIBarButtonItem> UINavigationItem::rightBarButtonItem() const
{
    return m_rightItems.empty() ? nullptr : m_rightItems.front();
}

void UINavigationItem::setRightBarButtonItem(const std::shared_ptr<UIBarButtonItem>& item)
{
    setRightBarButtonItems(item ? Items { item } : Items {});
}

void UINavigationItem::setRightBarButtonItem_animated(const std::shared_ptr<UIBarButtonItem>& item, bool)
{
    setRightBarButtonItem(item);
}

void UINavigationItem::setRightBarButtonItems(Items items)
{
    std::erase(items, nullptr);
    m_rightItems = std::move(items);
    // Items set before there is a handler get an empty one here; setChangeHandler() reaches them
    // later.
    watch(m_rightItems);
    changed();
}

void UINavigationItem::setRightBarButtonItems_animated(Items items, bool)
{
    setRightBarButtonItems(std::move(items));
}

void UINavigationItem::setBackBarButtonItem(const std::shared_ptr<UIBarButtonItem>& item)
{
    m_backItem = item;
    // A null item is allowed and takes the back item away.
    if (m_backItem)
        m_backItem->setChangeHandler(m_changeHandler);
    changed();
}

void UINavigationItem::setHidesBackButton(bool hides)
{
    m_hidesBackButton = hides;
    changed();
}

void UINavigationItem::setHidesBackButton_animated(bool hides, bool)
{
    setHidesBackButton(hides);
}

void UINavigationItem::setLeftItemsSupplementBackButton(bool supplements)
{
    m_leftItemsSupplementBackButton = supplements;
    changed();
}
