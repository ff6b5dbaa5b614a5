#pragma once

// The owner of a gift search list. The list sends it nothing of its own; it
// is the list's way of knowing which pane it belongs to.
class SearchGiftTabelViewDelegate {
public:
    virtual ~SearchGiftTabelViewDelegate() = default;
};
