#pragma once

#include "platform/ui/UIBarButtonItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIView;

// What a navigation bar shows for one controller: a title (or a title view
// in its place), bar button items left and right, and the item that stands
// for this controller in the back button of the next one. The bar showing
// the item installs the change handler and redraws on every change.
class UINavigationItem {
public:
    using Items = std::vector<std::shared_ptr<UIBarButtonItem>>;

    UINavigationItem() = default;
    explicit UINavigationItem(std::string title);
    UINavigationItem(const UINavigationItem&) = delete;
    UINavigationItem& operator=(const UINavigationItem&) = delete;

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);
    const std::shared_ptr<UIView>& titleView() const { return m_titleView; }
    void setTitleView(const std::shared_ptr<UIView>& view);

    // The first of the items on that side; setting one replaces them all.
    std::shared_ptr<UIBarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(const std::shared_ptr<UIBarButtonItem>& item);
    void setLeftBarButtonItem_animated(const std::shared_ptr<UIBarButtonItem>& item, bool animated);
    // Left to right from the bar's left edge.
    const Items& leftBarButtonItems() const { return m_leftItems; }
    void setLeftBarButtonItems(Items items);
    void setLeftBarButtonItems_animated(Items items, bool animated);
    std::shared_ptr<UIBarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(const std::shared_ptr<UIBarButtonItem>& item);
    void setRightBarButtonItem_animated(const std::shared_ptr<UIBarButtonItem>& item, bool animated);
    // Right to left from the bar's right edge.
    const Items& rightBarButtonItems() const { return m_rightItems; }
    void setRightBarButtonItems(Items items);
    void setRightBarButtonItems_animated(Items items, bool animated);

    // The back button of the next item shows this item's title instead.
    const std::shared_ptr<UIBarButtonItem>& backBarButtonItem() const { return m_backItem; }
    void setBackBarButtonItem(const std::shared_ptr<UIBarButtonItem>& item);
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);
    void setHidesBackButton_animated(bool hides, bool animated);
    // With left items, the back button shows too (before them).
    bool leftItemsSupplementBackButton() const { return m_leftItemsSupplementBackButton; }
    void setLeftItemsSupplementBackButton(bool supplements);

    void setChangeHandler(std::function<void()> handler);

private:
    void changed();
    void watch(const Items& items);

    std::string m_title;
    std::shared_ptr<UIView> m_titleView;
    Items m_leftItems;
    Items m_rightItems;
    std::shared_ptr<UIBarButtonItem> m_backItem;
    bool m_hidesBackButton { false };
    bool m_leftItemsSupplementBackButton { false };
    std::function<void()> m_changeHandler;
};
