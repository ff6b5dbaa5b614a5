/*
 * Describes the payload of an ad-server ad to the model framework; HyAd reads it for titles, tap
 * targets and tracker parameters.
 */
#include "shell/Model/HyAdCustom.h"

const ModelClass& HyAdCustom::classInfo()
{
    // redirect_type is a text that HyAd converts with atoi, and openudid, mac_address and idfa are
    // parameter names to HyAd, so all four stay strings.
    static const ModelClass& info = ModelClass::define<HyAdCustom, ModelBase>("HyAdCustom", {
        ModelProperty::make("ad_type", &HyAdCustom::ad_type),
        ModelProperty::make("ad_url", &HyAdCustom::ad_url),
        ModelProperty::make("ad_title", &HyAdCustom::ad_title),
        ModelProperty::make("ad_duration", &HyAdCustom::ad_duration),
        ModelProperty::make("redirect_type", &HyAdCustom::redirect_type),
        ModelProperty::make("redirect_url", &HyAdCustom::redirect_url),
        ModelProperty::make("app_name", &HyAdCustom::app_name),
        ModelProperty::make("udid", &HyAdCustom::udid),
        ModelProperty::make("openudid", &HyAdCustom::openudid),
        ModelProperty::make("mac_address", &HyAdCustom::mac_address),
        ModelProperty::make("idfa", &HyAdCustom::idfa),
        ModelProperty::make("download_count", &HyAdCustom::download_count),
    });
    return info;
}
