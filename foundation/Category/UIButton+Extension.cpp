/*
 * Gives buttons their images for the normal state and for one further state. The four public
 * setters differ only in suffix, state and image slot, and all go through one helper; the
 * navigation button is put together separately from fixed picture names.
 */
#include "foundation/Category/UIButton+Extension.h"

#include "platform/ui/UIButton.h"

namespace {

// Looks up both pictures by name, then puts them in the background slot or the image slot. With
// "ok" and "_press" these are "ok" and "ok_press".
void setPair(UIButton& button, const std::string& name, const std::string& suffix, unsigned state, bool background)
{
    auto normal = UIImage::imageNamed(name);
    // The suffix goes at the very end, so `name` has to come without a file extension.
    auto other = UIImage::imageNamed(name + suffix);
    if (background) {
        button.setBackgroundImage_forState(normal, UIControlStateNormal);
        button.setBackgroundImage_forState(other, state);
    } else {
        button.setImage_forState(normal, UIControlStateNormal);
        button.setImage_forState(other, state);
    }
}

}

std::shared_ptr<UIButton> buttonLeftNavigationItemWithTitle(const std::string&)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    // The origin is zero; only the size matters until the button is placed.
    button->setFrame({ 0, 0, 50, 30 });
    button->setBackgroundImage_forState(UIImage::imageNamed("btn_top"), UIControlStateNormal);
    button->setBackgroundImage_forState(UIImage::imageNamed("btn_top_press"), UIControlStateHighlighted);
    return button;
}

void setImageForNormalAndHighlighted(UIButton& button, const std::string& name)
{
    setPair(button, name, "_press", UIControlStateHighlighted, false);
}

void setBackgroundImageForNormalAndHighlighted(UIButton& button, const std::string& name)
{
    setPair(button, name, "_press", UIControlStateHighlighted, true);
}

void setImageForNormalAndSelected(UIButton& button, const std::string& name)
{
    setPair(button, name, "_selected", UIControlStateSelected, false);
}

void setBackgroundImageForNormalAndSelected(UIButton& button, const std::string& name)
{
    setPair(button, name, "_selected", UIControlStateSelected, true);
}
