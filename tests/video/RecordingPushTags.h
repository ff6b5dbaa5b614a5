#pragma once

#include "shell/PushTagService.h"

#include <string>
#include <vector>

// The anchors' push tags ("master...") as the live screens set and delete
// them. The launch's own version and channel tags may still be settling
// when a test starts, so they are left out.
class RecordingPushTags : public PushTagService {
public:
    void setTag(const std::string& tag, Callback success, Callback) override
    {
        if (isAnchorTag(tag))
            added.push_back(tag);
        if (success)
            success();
    }
    void delTag(const std::string& tag, Callback, Callback) override
    {
        if (isAnchorTag(tag))
            deleted.push_back(tag);
    }

    std::vector<std::string> added;
    std::vector<std::string> deleted;

private:
    static bool isAnchorTag(const std::string& tag) { return tag.starts_with("master"); }
};
