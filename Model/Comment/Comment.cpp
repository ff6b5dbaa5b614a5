/*
 * Describes the comment record to the model framework, builds records for comments written in the
 * app and formats their times. Local comments go through the same dictionary route as those of the
 * service, so they use the service's key names.
 */
#include "Model/Comment/Comment.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"

#include <cmath>

const ModelClass& Comment::classInfo()
{
    static const ModelClass& info = ModelClass::define<Comment, ModelBase>("Comment", {
        ModelProperty::make("commentID", &Comment::commentID),
        ModelProperty::make("IPLocation", &Comment::IPLocation),
        ModelProperty::make("createTime", &Comment::createTime),
        ModelProperty::make("content", &Comment::content),
        ModelProperty::make("nickname", &Comment::nickname),
    });
    return info;
}

const ModelKeyMap* Comment::dictionaryMap() const
{
    static const ModelKeyMap map {
        { "comment_id", "commentID" },
        { "ip_location", "IPLocation" },
        { "create_time", "createTime" },
    };
    return &map;
}

std::shared_ptr<Comment> Comment::localCommentWithContent(const std::string& content)
{
    // Whole milliseconds, as createTime expects: 1700000000.1239 seconds become 1700000000123. No
    // "comment_id" is given, so commentID keeps its 0.
    double now = std::floor(Date::now().timeIntervalSince1970() * 1000);
    return createWithDictionary<Comment>(Value::dictionary({
        { "content", content },
        { "nickname", localNickname },
        { "create_time", now },
        { "ip_location", "" },
    }));
}

std::optional<std::string> Comment::timeTextOfMilliseconds(double milliseconds)
{
    // Written as a negation so that NaN is turned away too. Date takes seconds, hence the
    // division: 1500 becomes 1.5.
    if (!(milliseconds > 0))
        return std::nullopt;
    return DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(Date(milliseconds / 1000));
}
