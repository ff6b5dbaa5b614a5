#pragma once

class CategoryControl;

// The widths of the category bar's cells.
class CategoryControlDataSource {
public:
    virtual ~CategoryControlDataSource() = default;
    virtual double widthForCategoryControlCell_cellForItemAtIndex(CategoryControl& control, long index) = 0;
};
