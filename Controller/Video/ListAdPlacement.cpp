/*
 * Looks up the stored place of an ad and inserts the ad into a list, where the check for an ad
 * already held makes a repeated answer harmless.
 */
#include "Controller/Video/ListAdPlacement.h"

#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdPosition.h"
#include "shell/Protocol/HyAdPositionRequest.h"

#include <algorithm>

long ListAdPlacement::storedPlaceForPosition(const std::string& positionKey)
{
    long place = 1;
    for (const auto& position : HyAdPositionRequest::getHyAdPosition()) {
        if (position && position->adNums == positionKey)
            place = position->sequence;
    }
    return place;
}

bool ListAdPlacement::holdsAd(const Items& items)
{
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return dynamic_cast<const HyAd*>(item.get()) != nullptr; });
}

void ListAdPlacement::insertAd(Items& items, const std::shared_ptr<HyAd>& ad, long place)
{
    if (!ad || holdsAd(items))
        return;
    // With three items, place 2 inserts at index 1 and place 3 at index 2, before the last item.
    // Place 4 is past the size and appends.
    if (place <= 0 || static_cast<long>(items.size()) < place)
        items.push_back(ad);
    else
        items.insert(items.begin() + (place - 1), ad);
}
