/*
 * Ties the play log's members to their keys in the model system and fills in who played as soon as
 * a record is made. Facts that cannot be found become absent values, not empty ones, so their keys
 * stay out of the dictionary.
 */
#include "player/ZRReportDataItem.h"

#include "foundation/SharedDeviceIdentifier.h"
#include "platform/foundation/NSBundle.h"
#include "player/ZRGlobal.h"

namespace {

std::optional<std::string> present(std::string text)
{
    if (text.empty())
        return std::nullopt;
    return text;
}

}

const ModelClass& ZRReportDataItem::classInfo()
{
    // Registered once, at the first call. A new member needs its own entry here, or it does not
    // reach the dictionary that is stored and sent.
    static const ModelClass& info = ModelClass::define<ZRReportDataItem, ZRModelBase>("ZRReportDataItem", {
        ModelProperty::make("appid", &ZRReportDataItem::appid),
        ModelProperty::make("appname", &ZRReportDataItem::appname),
        ModelProperty::make("type", &ZRReportDataItem::type),
        ModelProperty::make("uid", &ZRReportDataItem::uid),
        ModelProperty::make("ua", &ZRReportDataItem::ua),
        ModelProperty::make("playtime", &ZRReportDataItem::playtime),
        ModelProperty::make("duration", &ZRReportDataItem::duration),
        ModelProperty::make("src", &ZRReportDataItem::src),
        ModelProperty::make("br", &ZRReportDataItem::br),
        ModelProperty::make("res", &ZRReportDataItem::res),
        ModelProperty::make("fmt", &ZRReportDataItem::fmt),
        ModelProperty::make("afmt", &ZRReportDataItem::afmt),
        ModelProperty::make("vfmt", &ZRReportDataItem::vfmt),
        ModelProperty::make("vpixfmt", &ZRReportDataItem::vpixfmt),
        ModelProperty::make("vrefs", &ZRReportDataItem::vrefs),
        ModelProperty::make("vprofile", &ZRReportDataItem::vprofile),
    });
    return info;
}

ZRReportDataItem::ZRReportDataItem()
{
    std::shared_ptr<const NSBundle> bundle = NSBundle::mainBundle();
    // Without a main bundle, appid and appname stay absent.
    if (bundle) {
        appid = present(bundle->bundleIdentifier());
        appname = present(bundle->objectForInfoDictionaryKey("CFBundleDisplayName").stringValue());
    }
    uid = present(SharedDeviceIdentifier::value());
    // Not passed through present(), as the text has fixed parts and is never empty.
    ua = ZRGlobal::connectionUserAgent();
}
