#pragma once

#include <memory>

class UIBarButtonItem;
class UINavigationItem;

// The app's single-item bar setters, used in place of the platform's so that
// every bar item sits closer to the screen edge: a fixed space of -15
// points (left) or -12 points (right) goes before the item; without an item
// only the space remains.
void setLeftBarButtonItem(UINavigationItem& navigationItem, const std::shared_ptr<UIBarButtonItem>& item);
void setRightBarButtonItem(UINavigationItem& navigationItem, const std::shared_ptr<UIBarButtonItem>& item);
