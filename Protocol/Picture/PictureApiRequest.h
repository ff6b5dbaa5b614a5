#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <optional>
#include <string_view>

// A request to the picture API (funny-picture sections, groups and their
// pictures): the content API's request steps, on the picture API's address
// with the parameters as a query and the app's short version in the "v2"
// header. Answers come as {"Data": {"List": [...], "Total": n}}.
class PictureApiRequest : public RequestBase {
public:
    // Sets the address of `path` with `params` as its query and the header;
    // the method stays the request layer's default.
    void setPictureApiPath(std::string_view path, const Dictionary& params);

    // "Data"."List" of an answer; nothing when either is missing or null
    // (an answer without data).
    static std::optional<Value> dataList(const Value& answer);
    // An archived answer: a text is the JSON of one.
    static Value unarchived(const Value& archived);
};
