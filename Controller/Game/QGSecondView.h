#pragma once

#include "platform/ui/UIView.h"

// The games index's entry-button bar: it draws the four captions under the
// buttons the header puts on it.
class QGSecondView : public UIView {
public:
    static constexpr const char* kCaptions[] = { "新游评分", "排行榜", "游戏分类", "游戏必备" };

    explicit QGSecondView(const CGRect& frame);

    // Where caption `index` goes.
    CGRect captionRect(long index) const;
    void drawRect(const CGRect& rect) override;
};
