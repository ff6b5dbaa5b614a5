#pragma once

// What a comment list service tells its owner, on the main thread, after
// each answer it read (or failed to get).
class CommentServiceDelegate {
public:
    virtual ~CommentServiceDelegate() = default;
    virtual void getCommentDataSuccess(bool success) = 0;
};
