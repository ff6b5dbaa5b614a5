#pragma once

#include "Controller/Comment/CommentInputOverlay.h"

// The comment input of the comment list, picture-group, game and gift
// screens: it also reports itself as the page "评论输入页" and tells its
// owner how the post ended.
class PublicCommentView : public CommentInputOverlay {
public:
    static constexpr const char* pageName = "评论输入页";

    static std::shared_ptr<PublicCommentView> loadFromXib();

    void hiddenKeyBoard() override;
    std::string description() const { return pageName; }

protected:
    void editingDidStart() override;
    void postDidFinish(bool success) override;
};
