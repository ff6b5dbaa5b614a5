/*
 * Holds the steps the picture API requests share: building the address with its version header,
 * and reading the list out of a live or archived answer.
 */
#include "Protocol/Picture/PictureApiRequest.h"

#include "platform/foundation/JSON.h"
#include "platform/foundation/NSBundle.h"
#include "platform/net/ServiceSettings.h"

void PictureApiRequest::setPictureApiPath(std::string_view path, const Dictionary& params)
{
    requestUrl = ServiceSettings::shared().serviceAddress("pictureApi") + std::string(path);
    // Comes after requestUrl is set, since the parameters are appended to that address.
    AppendUrlByParams(params);
    headerDictionary.set("v2", NSBundle::mainBundle()->shortVersionString());
}

std::optional<Value> PictureApiRequest::dataList(const Value& answer)
{
    const Value& data = answer["Data"];
    // An empty "List" array is not null, so it counts as data and yields an empty list.
    if (data.isNull() || data["List"].isNull())
        return std::nullopt;
    return data["List"];
}

Value PictureApiRequest::unarchived(const Value& archived)
{
    return archived.isString() ? JSON::parseOrNull(archived.asString()) : archived;
}
