#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <memory>

class ModelBase;

// One row of the PC-game detail page's table: its kind (0 to 14), what it
// shows (a record, or a text or small dictionary) and its height.
class PCGameDeatilsModel {
public:
    PCGameDeatilsModel(std::shared_ptr<ModelBase> record, Value value, long key, long height = 0);

    // The row kind's own height (0 for kind 7, which is always given one,
    // and for unknown kinds).
    static long defaultHeight(long key);

    std::shared_ptr<ModelBase> record;
    Value value;
    long key = 0;
    long height = 0;
};
