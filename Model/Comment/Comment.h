#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The app's record of one comment of the comment service. The service keeps
// the writer's nickname inside "passport"; whoever builds a record copies
// it to the top-level "nickname" first (see CommentList).
class Comment : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    // The nickname of comments written in this app.
    static constexpr const char* localNickname = "orvik手机用户";

    // A comment written here, shown before the service has it: the text,
    // the app's nickname, now, no area and no id.
    static std::shared_ptr<Comment> localCommentWithContent(const std::string& content);

    // "yyyy-MM-dd HH:mm:ss" in the device's time zone of a time in
    // milliseconds since 1970; nothing for 0 or less.
    static std::optional<std::string> timeTextOfMilliseconds(double milliseconds);

    int32_t commentID = 0;
    std::string IPLocation;
    // Milliseconds since 1970.
    double createTime = 0;
    std::string content;
    std::string nickname;
};
