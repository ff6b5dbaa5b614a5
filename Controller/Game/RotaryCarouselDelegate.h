#pragma once

#include "platform/ui/CGGeometry.h"

#include <memory>

class RotaryCarousel;
class UIView;

// What a RotaryCarousel asks of its owner: the items, and what it tells it.
class RotaryCarouselDelegate {
public:
    enum class Option {
        Wrap,
        VisibleItems,
        Spacing,
    };

    virtual ~RotaryCarouselDelegate() = default;
    virtual long numberOfItemsInCarousel(RotaryCarousel& carousel) = 0;
    // The page of item `index`; `reusingView` is the page it had before a
    // reload, if any.
    virtual std::shared_ptr<UIView> carousel_viewForItemAtIndex_reusingView(RotaryCarousel& carousel, long index, const std::shared_ptr<UIView>& reusingView) = 0;
    virtual void carousel_didSelectItemAtIndex(RotaryCarousel&, long) { }
    virtual void carouselCurrentItemIndexDidChange(RotaryCarousel&) { }
    virtual CGFloat carousel_valueForOption_withDefault(RotaryCarousel&, Option, CGFloat value) { return value; }
};
