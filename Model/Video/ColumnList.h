/*
 * Declares the list model behind a column's sub-columns, with Column as the element type given
 * inline.
 */
#pragma once

#include "Model/Video/Column.h"
#include "foundation/Model/ModelList.h"

// A list of content columns.
class ColumnList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override { return Column::classInfo(); }
};
