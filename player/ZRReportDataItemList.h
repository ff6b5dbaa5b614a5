#pragma once

#include "foundation/Model/ZRModelList.h"

// A list of play logs, built from a JSON array of records.
class ZRReportDataItemList : public ZRModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};
