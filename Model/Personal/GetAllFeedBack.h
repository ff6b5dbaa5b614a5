#pragma once

#include "foundation/Model/ModelBase.h"

#include <string>

// One page of the user's feedback history, as the feedback list answers it.
class GetAllFeedBack : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    std::string curPage;
    std::string pageSize;
    std::string rowCount;
    std::string content;
};
