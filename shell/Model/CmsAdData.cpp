/*
 * Describes one ad of a slot to the model framework. CmsAd reads the filled record: actionType and
 * iosUrl decide what a tap opens, while the id, captions and game fields go into its reports.
 */
#include "shell/Model/CmsAdData.h"

const ModelClass& CmsAdData::classInfo()
{
    // One description, made on first use, serves all instances. The strings are the names by which
    // the framework knows the members, so renaming a member means checking its string too.
    static const ModelClass& info = ModelClass::define<CmsAdData, ModelBase>("CmsAdData", {
        ModelProperty::make("adId", &CmsAdData::adId),
        ModelProperty::make("picId", &CmsAdData::picId),
        ModelProperty::make("actionType", &CmsAdData::actionType),
        ModelProperty::make("picUrl", &CmsAdData::picUrl),
        ModelProperty::make("adName", &CmsAdData::adName),
        ModelProperty::make("adWord", &CmsAdData::adWord),
        ModelProperty::make("iosUrl", &CmsAdData::iosUrl),
        ModelProperty::make("createTime", &CmsAdData::createTime),
        ModelProperty::make("status", &CmsAdData::status),
        ModelProperty::make("checked", &CmsAdData::checked),
        ModelProperty::make("adFlagName", &CmsAdData::adFlagName),
        ModelProperty::make("uuid", &CmsAdData::uuid),
        ModelProperty::make("openudid", &CmsAdData::openudid),
        ModelProperty::make("mac", &CmsAdData::mac),
        ModelProperty::make("idfa", &CmsAdData::idfa),
        ModelProperty::make("gameName", &CmsAdData::gameName),
        ModelProperty::make("gameId", &CmsAdData::gameId),
        ModelProperty::make("type", &CmsAdData::type),
    });
    return info;
}

const ModelKeyMap* CmsAdData::dictionaryMap() const
{
    // The reply calls the ad's number "id"; here it goes to adId.
    static const ModelKeyMap map { { "id", "adId" } };
    return &map;
}
