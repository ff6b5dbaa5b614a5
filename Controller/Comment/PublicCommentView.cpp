#include "Controller/Comment/PublicCommentView.h"

#include "shell/Analytics/DataReporter.h"

std::shared_ptr<PublicCommentView> PublicCommentView::loadFromXib()
{
    return std::make_shared<PublicCommentView>();
}

void PublicCommentView::hiddenKeyBoard()
{
    DataReporter::trackEventPageEndWithPageName(pageName);
    CommentInputOverlay::hiddenKeyBoard();
}

// The input is a page of its own from the start of editing until its
// keyboard goes away.
void PublicCommentView::editingDidStart()
{
    DataReporter::trackEventPageStartWithPageName(pageName);
}

void PublicCommentView::postDidFinish(bool success)
{
    if (auto owner = delegate())
        owner->sendCommentFinished(success);
}
