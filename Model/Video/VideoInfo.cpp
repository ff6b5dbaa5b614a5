/*
 * Registers url and quality as model properties; quality is bound to the raw storedQuality, so a
 * stored "3" or an empty text reaches quality()'s fallback on the address.
 */
#include "Model/Video/VideoInfo.h"

#include "Controller/Video/MiscHelper.h"

const ModelClass& VideoInfo::classInfo()
{
    static const ModelClass& info = ModelClass::define<VideoInfo, ModelBase>("VideoInfo", {
        ModelProperty::make("url", &VideoInfo::url),
        ModelProperty::make("quality", &VideoInfo::storedQuality),
    });
    return info;
}

std::string VideoInfo::quality() const
{
    if (storedQuality == "1" || storedQuality == "2" || storedQuality == "4")
        return storedQuality;
    return MiscHelper::getDefinitionByVideoUrl(url);
}
