#pragma once

#include <cstdint>
#include <memory>

class ModelBase;

// What a result pane tells the results screen: the item tapped and the
// number of items it holds.
class SearchResultViewDelegate {
public:
    virtual ~SearchResultViewDelegate() = default;
    virtual void cellSelectedWithColumn(const std::shared_ptr<ModelBase>&) { }
    virtual void columnRefresh() { }
    virtual void setSearchResultTotalCount(int32_t) { }
};
