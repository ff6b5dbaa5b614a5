/*
 * Registers the column list, which adds no properties of its own.
 */
#include "Model/Video/ColumnList.h"

const ModelClass& ColumnList::classInfo()
{
    static const ModelClass& info = ModelClass::define<ColumnList, ModelList>("ColumnList", {});
    return info;
}
