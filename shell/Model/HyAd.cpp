#include "shell/Model/HyAd.h"

#include "platform/foundation/TextUtil.h"

const ModelClass& HyAd::classInfo()
{
    static const ModelClass& info = ModelClass::define<HyAd, ModelBase>("HyAd", {
        ModelProperty::make("custom", &HyAd::custom),
        ModelProperty::make("adPos", &HyAd::adPos),
        ModelProperty::make("name", &HyAd::name),
        ModelProperty::make("tfid", &HyAd::tfid),
        ModelProperty::make("cc", &HyAd::cc),
        ModelProperty::make("sc", &HyAd::sc),
        ModelProperty::make("trd_click", &HyAd::trd_click),
        ModelProperty::make("trd_show", &HyAd::trd_show),
        ModelProperty::make("originalityId", &HyAd::originalityId),
        ModelProperty::make("hasShow", &HyAd::hasShow),
        ModelProperty::make("type", &HyAd::type),
        ModelProperty::make("gameId", &HyAd::gameId),
        ModelProperty::make("gameName", &HyAd::gameName),
        ModelProperty::make("gameType", &HyAd::gameType),
    });
    return info;
}

std::optional<std::string> HyAd::getAdPos() const
{
    if (name.empty())
        return std::nullopt;
    auto parts = TextUtil::componentsSeparatedByString(name, "|");
    if (parts.size() != 3)
        return std::nullopt;
    return TextUtil::trimWhitespaceAndNewlines(parts[2]);
}
