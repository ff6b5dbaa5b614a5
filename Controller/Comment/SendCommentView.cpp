/*
 * Passes the post's result on to the owner, if there is still one.
 */
#include "Controller/Comment/SendCommentView.h"

std::shared_ptr<SendCommentView> SendCommentView::loadFromXib()
{
    return std::make_shared<SendCommentView>();
}

void SendCommentView::postDidFinish(bool success)
{
    if (auto owner = delegate())
        owner->sendCommentFinished(success);
}
