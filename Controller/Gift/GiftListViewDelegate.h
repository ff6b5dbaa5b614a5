#pragma once

#include "platform/foundation/NSObjectProtocol.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Gift;
class GiftListView;

// The owner of a gift list: which list it shows and what a tapped gift
// does.
class GiftListViewDelegate : public virtual NSObjectProtocol {
public:
    // A gift tag ("1", "6", "5", "4"), "mygift", a search interface, or
    // nothing for one game's list.
    virtual std::optional<std::string> interfaceStringForGiftListView(GiftListView& list) = 0;
    // The gift API's game type: 2 mobile, 1 PC, 0 both.
    virtual int64_t gameTypeForGiftListView(GiftListView& list) = 0;
    virtual void giftSelected_atIndex(const std::shared_ptr<Gift>&, long) { }
};
