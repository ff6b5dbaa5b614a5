#pragma once

#include "Controller/Game/ClassifySelectView.h"
#include "UIHelper/LoadingViewDelegate.h"

#include <functional>
#include <memory>

class LoadingView;

// The filter panel of the game lists with a loading and retry overlay of
// its own, shown while the filter options are fetched.
class FullSelectView : public ClassifySelectView, public LoadingViewDelegate {
public:
    using ClassifySelectView::ClassifySelectView;

    // Makes the overlay over the panel (once) and shows it loading.
    void loadViewShow();
    void loadViewHide();
    // The overlay's retry page; a tap runs loadingErrBlock.
    void loadViewError();
    void refreshButtonClicked(LoadingView& view) override;
    bool respondsToSelector(std::string_view selector) const override;

    void layoutSubviews() override;

    std::function<void()> loadingErrBlock;
    const std::shared_ptr<LoadingView>& loadingView() const { return m_loadingView; }

private:
    std::shared_ptr<LoadingView> m_loadingView;
};
