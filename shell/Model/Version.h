#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One record of the app's versions as the content API lists them, with how
// the client is to remind the user of it.
class Version : public ModelBase {
public:
    // Remind modes of the installed version's record.
    static constexpr int32_t remindEveryCheck = 8;
    static constexpr int32_t remindEveryCycle = 9;
    static constexpr int32_t remindForced = 10;

    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    // Whether `version` is above the running app's short version, digit
    // runs compared as numbers ("3.10.0" is above "3.9.9").
    bool isNewVersion() const;
    // The running app's "CFBundleShortVersionString".
    static std::string currentVersion();

    int32_t versionId = 0;
    int32_t plat = 0;
    std::string version;
    int32_t remind = 0;
    int32_t remindCycle = 0;
    int32_t status = 0;
    std::string url;
    std::string remark;
};
