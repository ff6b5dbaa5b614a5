/*
 * Takes one overlay through loading, retry and removal. A null m_loadingView means no overlay is
 * up, so hiding or reporting an error then does nothing. A retry tap comes back through the
 * delegate call and runs loadingErrBlock if the owner has set it.
 */
#include "Controller/Game/FullSelectView.h"

#include "UIHelper/LoadingView.h"

void FullSelectView::loadViewShow()
{
    if (!m_loadingView) {
        m_loadingView = std::make_shared<LoadingView>(bounds());
        m_loadingView->setDelegate(std::dynamic_pointer_cast<LoadingViewDelegate>(sharedView()));
        addSubview(m_loadingView);
    }
    m_loadingView->ShowLoadingMessage("内容获取中...");
}

void FullSelectView::loadViewHide()
{
    if (!m_loadingView)
        return;
    m_loadingView->removeFromSuperview();
    // Dropping the pointer makes the next loadViewShow build a fresh overlay at the bounds of that
    // moment.
    m_loadingView.reset();
}

void FullSelectView::loadViewError()
{
    if (m_loadingView)
        m_loadingView->ShowRetry();
}

void FullSelectView::refreshButtonClicked(LoadingView&)
{
    if (loadingErrBlock)
        loadingErrBlock();
}

bool FullSelectView::respondsToSelector(std::string_view selector) const
{
    return selector == "refreshButtonClicked";
}

void FullSelectView::layoutSubviews()
{
    ClassifySelectView::layoutSubviews();
    // The overlay's frame was fixed when it was made, so it has to follow the panel's size here.
    if (m_loadingView)
        m_loadingView->setFrame(bounds());
}
