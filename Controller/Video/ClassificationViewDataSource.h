#pragma once

class ClassificationView;

// The widths of a category selector's titles.
class ClassificationViewDataSource {
public:
    virtual ~ClassificationViewDataSource() = default;
    virtual double widthForClassificationCell_cellForItemAtIndex(ClassificationView& selector, long index) = 0;
};
