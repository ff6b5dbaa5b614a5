#pragma once

#include "foundation/Model/ZRModelBase.h"

#include <optional>
#include <string>

// One play log: who played (application, device, user agent, set when the
// record is made) and what (filled by the player from its measured play
// time and its back end's facts). Every member is text; one that has no
// value is left out of the record's dictionary.
class ZRReportDataItem : public ZRModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    ZRReportDataItem();

    std::optional<std::string> appid;
    std::optional<std::string> appname;
    std::optional<std::string> type { "" };
    std::optional<std::string> uid;
    std::optional<std::string> ua;
    std::optional<std::string> playtime { "" };
    std::optional<std::string> duration { "" };
    std::optional<std::string> src { "" };
    std::optional<std::string> br { "" };
    std::optional<std::string> res { "" };
    std::optional<std::string> fmt { "" };
    std::optional<std::string> afmt { "" };
    std::optional<std::string> vfmt { "" };
    std::optional<std::string> vpixfmt { "" };
    std::optional<std::string> vrefs { "" };
    std::optional<std::string> vprofile { "" };
};
