#pragma once

#include <memory>

class Comment;

// The article screen hears of a comment written on its comment list.
class NewsCommentSuccessDelegate {
public:
    virtual ~NewsCommentSuccessDelegate() = default;
    virtual void newsCommentSuccessWith(const std::shared_ptr<Comment>& comment) = 0;
};
