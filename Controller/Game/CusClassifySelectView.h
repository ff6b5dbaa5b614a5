#pragma once

#include "Controller/Game/GameTabStrip.h"

// The picture tabs at the top of a category's game list: four tabs to the
// control's width, each a picture ("image", and "image_s" selected).
class CusClassifySelectView : public GameTabStrip {
public:
    static std::shared_ptr<CusClassifySelectView> loadFromXib();
    explicit CusClassifySelectView(const CGRect& frame);

protected:
    CGFloat addTab(const Value& column, long index, CGFloat x) override;
    CGFloat contentHeight() const override;
};
