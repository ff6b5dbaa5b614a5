#pragma once

#include "Protocol/Picture/PictureApiRequest.h"

#include <memory>
#include <vector>

class ModelClass;
class SectionList;

// The sections of the funny-picture gallery (all of them, "pageSize" -1),
// and the archive of the sections the channel shows. The answer: a
// SectionList model (empty when the answer lists none); nothing for an
// answer that is not an object.
class SectionListRequest : public PictureApiRequest {
public:
    void getSectionList();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The archived answer as a SectionList; nothing when none is archived.
    std::shared_ptr<SectionList> getCacheData() const;

    // The shown sections' columns, kept as the JSON texts of their
    // dictionaries, in order; read back as models of `columnClass`.
    void saveSubscribedColumnsCacheWithData(const std::vector<std::shared_ptr<ModelBase>>& columns);
    std::vector<std::shared_ptr<ModelBase>> loadSubscribedColumnsCache(const ModelClass& columnClass) const;
};
