#pragma once

#include "platform/ui/CGContext.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"

#include <functional>
#include <string>

// What every picture of orvik-artwork is drawn with: the app's colours, a
// 2x canvas written as "name@2x.png", and a few shapes and texts.

inline const UIColor kOrange(1.0, 0.757, 0.0, 1);       // ffc100
inline const UIColor kDeepOrange(1.0, 0.576, 0.031, 1); // ff9308
inline const UIColor kGrey(0.69, 0.69, 0.69, 1);
inline const UIColor kLightGrey(0.88, 0.88, 0.88, 1);
inline const UIColor kWhite(1, 1, 1, 1);

using Painter = std::function<void(CGContext&)>;

// Paints a picture of `size` points at scale 2 into folder/name@2x.png (a
// name ending in ".jpg" gives folder/stem@2x.jpg, a JPEG); false (with a
// message) when it cannot be written.
bool writePicture(const std::string& folder, const std::string& name, CGSize size, const Painter& paint);
void fillRoundedRect(CGContext& context, const CGRect& rect, CGFloat radius, const UIColor& color);
void strokeRoundedRect(CGContext& context, const CGRect& rect, CGFloat radius, const UIColor& color, CGFloat width);
// Text centred in a rectangle.
void drawCentredText(const std::string& text, const CGRect& rect, const UIFont& font, const UIColor& color);
