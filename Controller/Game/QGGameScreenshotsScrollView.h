#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/UIView.h"

#include <memory>

class UIScrollView;

// The horizontal strip of a game's screenshots on its detail page.
class QGGameScreenshotsScrollView : public UIView {
public:
    explicit QGGameScreenshotsScrollView(const CGRect& frame);

    // Rebuilds the tiles: 101 x 179 points, 113 apart from x 12.
    void setImages(const Array& addresses);
    const std::shared_ptr<UIScrollView>& scrollView() const { return m_scrollView; }

private:
    std::shared_ptr<UIScrollView> m_scrollView;
};
