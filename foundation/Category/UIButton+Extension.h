#pragma once

#include <memory>
#include <string>

class UIButton;

// Buttons with the image pairs of the app's look.

// A 50 x 30 custom button with the "btn_top" and "btn_top_press"
// backgrounds; the title is not shown.
std::shared_ptr<UIButton> buttonLeftNavigationItemWithTitle(const std::string& title);
// The image `name` for normal, "<name>_press" for highlighted.
void setImageForNormalAndHighlighted(UIButton& button, const std::string& name);
void setBackgroundImageForNormalAndHighlighted(UIButton& button, const std::string& name);
// The image `name` for normal, "<name>_selected" for selected.
void setImageForNormalAndSelected(UIButton& button, const std::string& name);
void setBackgroundImageForNormalAndSelected(UIButton& button, const std::string& name);
