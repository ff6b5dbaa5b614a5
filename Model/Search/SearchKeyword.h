#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>
#include <vector>

// One suggestion word of the search boxes, a row of the "words" table of
// the suggestion database "hotWords".
class SearchKeyword : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    // The words containing the keyword (SQLite's LIKE: ASCII letters in
    // any case; "%" and "_" keep their wildcard meaning), in word order;
    // none when the database cannot be read.
    static std::vector<std::string> searchKeywordArrayWithKeyword(const std::string& keyword);

    int32_t wordId = 0;
    std::string wordPy;
    std::string wordText;
};
