#pragma once

#include <memory>
#include <string>
#include <vector>

class HyAd;
class ModelBase;

// Where a list ad goes among a list's items: the place the stored ad
// positions give its position key (the last matching row; 1 without one),
// counted from 1. A list holds one ad at most. A place beyond the list, and
// a place of 0 or below (which the stored positions may hold), appends it.
class ListAdPlacement {
public:
    using Items = std::vector<std::shared_ptr<ModelBase>>;

    static long storedPlaceForPosition(const std::string& positionKey);
    static bool holdsAd(const Items& items);
    // Places `ad` at `place` unless the list already holds an ad.
    static void insertAd(Items& items, const std::shared_ptr<HyAd>& ad, long place);
};
