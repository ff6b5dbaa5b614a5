#pragma once

#include "Controller/Comment/CommentInputOverlay.h"

// The comment input of the article, news comment, PC-game and video
// screens.
class SendCommentView : public CommentInputOverlay {
public:
    static std::shared_ptr<SendCommentView> loadFromXib();

protected:
    // The owner hears whether the service took the post.
    void postDidFinish(bool success) override;
};
