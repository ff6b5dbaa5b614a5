/*
 * Holds one package's data as plain fields, filled through the property table of classInfo.
 */
#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One download package of a mobile game (operator, version, address).
class QGGameDownloadInfo : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    // Text here, whereas Game and QGGameDetail keep the id as an integer.
    std::string gameId;
    std::string gameName;
    std::string gameLogo;
    std::string version;
    std::string packageURL;
    std::string packageName;
    std::string operationName;
    std::string APPID;
    int64_t versionCode = 0;
    int64_t recommend = 0;
    int64_t gameSize = 0;
};
