#pragma once

class ClassificationView;

// Told the new selection of a category selector.
class ClassificationViewDelegate {
public:
    virtual ~ClassificationViewDelegate() = default;
    virtual void classificationCell_didSelectAtIndex(ClassificationView&, long) { }
};
