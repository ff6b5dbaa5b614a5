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

// The screen that opens the input reports its page start; the start of
// editing closes that page, as the analytics reports expect.
void PublicCommentView::editingDidStart()
{
    DataReporter::trackEventPageEndWithPageName(pageName);
}

void PublicCommentView::postDidFinish(bool success)
{
    if (auto owner = delegate())
        owner->sendCommentFinished(success);
}
