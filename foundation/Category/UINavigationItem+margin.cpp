/*
 * Puts a fixed space of negative width in front of a bar item and sets the two as the list for one
 * side of the navigation bar.
 */
#include "foundation/Category/UINavigationItem+margin.h"

#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationItem.h"

namespace {

std::vector<std::shared_ptr<UIBarButtonItem>> itemsAfterSpace(CGFloat spaceWidth, const std::shared_ptr<UIBarButtonItem>& item)
{
    auto space = std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::FixedSpace, nullptr);
    space->setWidth(spaceWidth);
    // Each side lays out its list from its own screen edge inwards, so the space must come first
    // to pull the item towards that edge.
    std::vector<std::shared_ptr<UIBarButtonItem>> items { space };
    if (item)
        items.push_back(item);
    return items;
}

}

void setLeftBarButtonItem(UINavigationItem& navigationItem, const std::shared_ptr<UIBarButtonItem>& item)
{
    navigationItem.setLeftBarButtonItems(itemsAfterSpace(-15, item));
}

void setRightBarButtonItem(UINavigationItem& navigationItem, const std::shared_ptr<UIBarButtonItem>& item)
{
    navigationItem.setRightBarButtonItems(itemsAfterSpace(-12, item));
}
