#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/UITableViewCell.h"

class UIControl;

// The front page's grid of up to eight entry icons, four to a line, each
// with its name; a tap reports the entry and hands its address to the
// router. Slot k's icon button has tag 300 + k, its name label 400 + k.
class MenuViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MenuEntryCell";
    static constexpr long kIconTag = 300;
    static constexpr long kNameTag = 400;
    static constexpr size_t kMaxEntries = 8;

    MenuViewCell();

    void setDataArray(const Array& entries);
    const Array& dataArray() const { return m_dataArray; }
    void clickMenu(UIControl& sender);

private:
    Array m_dataArray;
};
