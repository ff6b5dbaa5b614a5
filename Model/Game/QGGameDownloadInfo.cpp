/*
 * Binds the fields of a download package to property names for the model layer. No key map is
 * declared here, so the names are the ones the class itself offers for matching.
 */
#include "Model/Game/QGGameDownloadInfo.h"

const ModelClass& QGGameDownloadInfo::classInfo()
{
    // The static reference makes the definition run once, on the first call; later calls return
    // the same class object.
    static const ModelClass& info = ModelClass::define<QGGameDownloadInfo, ModelBase>("QGGameDownloadInfo", {
        ModelProperty::make("gameId", &QGGameDownloadInfo::gameId),
        ModelProperty::make("gameName", &QGGameDownloadInfo::gameName),
        ModelProperty::make("gameLogo", &QGGameDownloadInfo::gameLogo),
        ModelProperty::make("version", &QGGameDownloadInfo::version),
        ModelProperty::make("packageURL", &QGGameDownloadInfo::packageURL),
        ModelProperty::make("packageName", &QGGameDownloadInfo::packageName),
        ModelProperty::make("operationName", &QGGameDownloadInfo::operationName),
        ModelProperty::make("APPID", &QGGameDownloadInfo::APPID),
        ModelProperty::make("versionCode", &QGGameDownloadInfo::versionCode),
        ModelProperty::make("recommend", &QGGameDownloadInfo::recommend),
        ModelProperty::make("gameSize", &QGGameDownloadInfo::gameSize),
    });
    return info;
}
