#pragma once

class CategoryControl;

// Told when the user picks a category.
class CategoryControlDelegate {
public:
    virtual ~CategoryControlDelegate() = default;
    virtual void categoryControlCell_didSelectAtIndex(CategoryControl&, long) { }
};
