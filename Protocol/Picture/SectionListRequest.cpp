/*
 * Fetches the gallery's sections and keeps two separate archives. One holds the server's whole
 * answer and is written when that answer arrives; the other holds the shown columns and is written
 * when the owner saves them. Neither archive's methods touch the other's key.
 */
#include "Protocol/Picture/SectionListRequest.h"

#include "Model/Picture/SectionList.h"
#include "platform/foundation/JSON.h"

namespace {

constexpr const char* kSectionsKey = "SectionListRequest";
constexpr const char* kShownColumnsKey = "kSubscribedColumnsCacheForEmbarrassedPic+fasdf";

std::shared_ptr<SectionList> sectionsOf(const Value& answer)
{
    return ModelList::createWithArray<SectionList>(answer["Data"]["List"]);
}

} // namespace

void SectionListRequest::getSectionList()
{
    setPictureApiPath("api/section/list", Dictionary { { "platCode", "IOS" }, { "pageSize", "-1" } });
    startRequest();
}

RequestResult SectionListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // The test is looser than dataList: any object is archived, even one without "Data" or "List".
    // getCacheData applies the same test when reading.
    if (!result.isDictionary())
        return {};
    cacheProtocol_withKey(result, kSectionsKey);
    return RequestResult { Value(), sectionsOf(result) };
}

std::shared_ptr<SectionList> SectionListRequest::getCacheData() const
{
    auto archived = getProtocolCacheDataWithKey(kSectionsKey);
    if (!archived)
        return nullptr;
    Value answer = unarchived(*archived);
    return answer.isDictionary() ? sectionsOf(answer) : nullptr;
}

void SectionListRequest::saveSubscribedColumnsCacheWithData(const std::vector<std::shared_ptr<ModelBase>>& columns)
{
    Array texts;
    // Null columns are left out, while a column that cannot be written keeps its place as "{}".
    // Three columns with a null in the middle give two texts.
    for (const auto& column : columns) {
        if (column)
            texts.push_back(Value(JSON::write(Value(column->dictionary()), true).value_or("{}")));
    }
    cacheProtocol_withKey(Value(std::move(texts)), kShownColumnsKey);
}

std::vector<std::shared_ptr<ModelBase>> SectionListRequest::loadSubscribedColumnsCache(const ModelClass& columnClass) const
{
    std::vector<std::shared_ptr<ModelBase>> columns;
    auto archived = getProtocolCacheDataWithKey(kShownColumnsKey);
    if (!archived)
        return columns;
    for (const auto& text : archived->asArray()) {
        // Entries that are not text, or that do not yield a model, are dropped, so the result can
        // be shorter than what was saved; the rest keep their order.
        if (text.isString()) {
            if (auto column = ModelBase::createWithJson(columnClass, text.asString()))
                columns.push_back(std::move(column));
        }
    }
    return columns;
}
