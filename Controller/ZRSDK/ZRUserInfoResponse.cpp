/*
 * Builds the user information from a service answer and turns it into a Dictionary archive and
 * back. Encoding stamps the archive with a class name, and decoding refuses one with another name.
 * The archive keys are its own: the count is "latest_reply_sum" in the answer but "latestReplySum"
 * in the archive, so the two readers can't be swapped.
 */
#include "Controller/ZRSDK/ZRUserInfoResponse.h"

namespace {

constexpr const char* archiveClass = "ZRUserInfoResponse";

}

ZRUserInfoResponse::ZRUserInfoResponse(const Value& json)
    : ZRBaseResponse(json)
    , latestReplySum(getIntValueFromDict_Key(json, "latest_reply_sum"))
{
    for (const auto& element : json["passports"].asArray()) {
        if (element.isDictionary())
            passports.push_back(std::make_shared<ZRPassport>(element));
    }
    // Elements that are no objects were skipped above, so for [null, {...}] the second element
    // becomes primary.
    if (!passports.empty())
        passports.front()->isPrimary = true;
}

Dictionary ZRUserInfoResponse::encodeWithCoder() const
{
    Dictionary archive;
    archive.setArchiveClassName(archiveClass);
    archive.set("latestReplySum", latestReplySum);
    Array coded;
    for (const auto& passport : passports) {
        Dictionary entry;
        passport->encodeWithCoder(entry);
        coded.emplace_back(std::move(entry));
    }
    archive.set("passports", Value(std::move(coded)));
    return archive;
}

std::shared_ptr<ZRUserInfoResponse> ZRUserInfoResponse::initWithCoder(const Dictionary& archive)
{
    if (archive.archiveClassName() != archiveClass)
        return nullptr;
    auto info = std::make_shared<ZRUserInfoResponse>();
    info->latestReplySum = getIntValueFromDict_Key(Value(archive), "latestReplySum");
    for (const auto& entry : archive["passports"].asArray()) {
        if (entry.isDictionary())
            info->passports.push_back(ZRPassport::initWithCoder(entry.asDictionary()));
    }
    return info;
}
