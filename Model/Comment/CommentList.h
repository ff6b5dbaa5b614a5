#pragma once

#include "Model/Comment/Comment.h"
#include "foundation/Model/ModelList.h"

#include <string_view>

// A list of comments, and the reading of the "comments" of a comment-service
// answer into it.
class CommentList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override { return Comment::classInfo(); }

    // Appends one comment per object of the answer's "comments", in order,
    // its nickname taken from "passport"/"nickname" or, when that is
    // missing, `fallbackNickname`.
    void addCommentsOfAnswer(const Value& answer, std::string_view fallbackNickname);
    static std::vector<std::shared_ptr<Comment>> commentsOfAnswer(const Value& answer, std::string_view fallbackNickname);
};
