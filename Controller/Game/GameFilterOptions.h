#pragma once

#include "platform/foundation/Value.h"

// The four option groups of the mobile find-games filter, in order score,
// category, single-player or online, and sort; each option a one-entry
// dictionary {title: code}.
class GameFilterOptions {
public:
    // The category group starts with "全部类型" (-2), then every category
    // with a text "title" whose "id" is a whole number above 0 (a number
    // or numeric text), in answer order; anything else is left out.
    static Array mobileGroups(const Value& categories);
};
