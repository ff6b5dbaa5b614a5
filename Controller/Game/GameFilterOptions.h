#pragma once

#include "platform/foundation/Value.h"

// The option groups of the find-games filters, each option a one-entry
// dictionary {title: code}: the mobile one's four groups in order score,
// category, single-player or online, and sort, and the PC one's groups as
// the category tree gives them.
class GameFilterOptions {
public:
    // The category group starts with "全部类型" (-2), then every category
    // with a text "title" whose "id" is a whole number above 0 (a number
    // or numeric text), in answer order; anything else is left out.
    static Array mobileGroups(const Value& categories);
    // The PC find-games groups from the category tree's choice arrays: per
    // array the choices {"name": "key"} that carry both, an array without
    // any left out.
    static Array pcGroups(const Value& choiceArrays);
};
