/*
 * Builds one row of the detail page's table and fills in a missing height from a table indexed by
 * row kind.
 */
#include "Model/PCGame/PCGameDeatilsModel.h"

#include <array>

// A height of 0 asks for the kind's own: key 1 with height 0 gets 105, while key 1 with height 200
// keeps 200.
PCGameDeatilsModel::PCGameDeatilsModel(std::shared_ptr<ModelBase> record, Value value, long key, long height)
    : record(std::move(record))
    , value(std::move(value))
    , key(key)
    , height(height != 0 ? height : defaultHeight(key))
{
}

long PCGameDeatilsModel::defaultHeight(long key)
{
    static constexpr std::array<long, 15> heights { 295, 105, 69, 74, 72, 72, 154, 0, 71, 40, 40, 40, 95, 59, 50 };
    // Keeps the index inside the 15 entries: key 14 gives 50, keys 15 and -1 give 0.
    if (key < 0 || key >= static_cast<long>(heights.size()))
        return 0;
    return heights[static_cast<size_t>(key)];
}
