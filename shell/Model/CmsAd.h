#pragma once

#include "foundation/Model/ModelBase.h"

#include <memory>
#include <optional>
#include <string>

class CmsAdData;
class CmsAdDataList;

// One ad slot of the content API's front-page ads. Its first ad is what the
// slot shows, reports and opens.
class CmsAd : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    // The position id: the third of the three ":"-separated parts of `key`,
    // trimmed; nothing for any other number of parts.
    std::optional<std::string> getAdPos() const;
    // The slot is on screen: an impression report for the labelled
    // positions.
    void show();
    // The user tapped the slot: its target (web page, App Store sheet or a
    // route of the app's scheme) and, for the labelled positions, the click
    // and game-download reports.
    void click();
    // The first ad, or none.
    std::shared_ptr<CmsAdData> firstAd() const;

    std::string adPos;
    double endTime = 0;
    double startTime = 0;
    std::string key;
    std::shared_ptr<CmsAdDataList> adList;
};
