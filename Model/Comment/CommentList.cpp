/*
 * Reads the comments of a service answer into Comment records, which the list then appends. The
 * static reader can also be used without a list.
 */
#include "Model/Comment/CommentList.h"

const ModelClass& CommentList::classInfo()
{
    static const ModelClass& info = ModelClass::define<CommentList, ModelList>("CommentList", {});
    return info;
}

std::vector<std::shared_ptr<Comment>> CommentList::commentsOfAnswer(const Value& answer, std::string_view fallbackNickname)
{
    std::vector<std::shared_ptr<Comment>> comments;
    for (const auto& element : answer["comments"].asArray()) {
        if (!element.isDictionary())
            continue;
        const Value& nickname = element["passport"]["nickname"];
        // The answer is const, so the nickname is lifted to the top level on a copy. The fallback
        // replaces a null nickname only; an empty one is kept.
        Value named = element;
        named.set("nickname", nickname.isNull() ? Value(std::string(fallbackNickname)) : nickname);
        comments.push_back(createWithDictionary<Comment>(named));
    }
    return comments;
}

void CommentList::addCommentsOfAnswer(const Value& answer, std::string_view fallbackNickname)
{
    for (auto& comment : commentsOfAnswer(answer, fallbackNickname))
        addObject(std::move(comment));
}
