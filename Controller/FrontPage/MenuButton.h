#pragma once

#include "platform/ui/UIButton.h"

#include <memory>

// An icon-and-title button of the entry grid's older form. It starts as a
// plain custom button: its picture and name views are left for the one
// who lays it out to give it.
class MenuButton : public UIButton {
public:
    explicit MenuButton(const CGRect& frame);

    void initButton();

    bool isRed = false;
    std::shared_ptr<UIImageView> icoImage;
    std::shared_ptr<UILabel> nameTitleLabel;
};
