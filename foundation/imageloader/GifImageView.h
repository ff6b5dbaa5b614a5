#pragma once

#include "foundation/imageloader/GifImageDelegate.h"
#include "platform/ui/UIImageView.h"

#include <memory>

// An image view whose loaded pictures are shown as they come, so an
// animated picture animates (see GifImageView+GifCache.h). The delegate is
// not retained.
class GifImageView : public UIImageView {
public:
    using UIImageView::UIImageView;

    std::shared_ptr<GifImageDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<GifImageDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    std::weak_ptr<GifImageDelegate> m_delegate;
};
