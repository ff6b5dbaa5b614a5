#pragma once

#include "platform/ui/CGGeometry.h"

#include <memory>

class CGContext;
class UIImage;

// The current graphics context of this thread: the one drawRect draws into,
// or the newest off-screen image context. nullptr when there is none.
CGContext* UIGraphicsGetCurrentContext();
void UIGraphicsPushContext(CGContext* context);
void UIGraphicsPopContext();

// Off-screen drawing into a bitmap of size x scale pixels (scale 0 means the
// main screen's scale). An opaque context starts black, a transparent one
// clear. A zero or negative size gives no context (drawing is ignored and
// the image is nullptr) but must still be ended.
void UIGraphicsBeginImageContext(CGSize size);
void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale);
std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext();
void UIGraphicsEndImageContext();

// Fill or outline a rectangle of the current context with its fill colour.
void UIRectFill(const CGRect& rect);
void UIRectFrame(const CGRect& rect);
void UIRectClip(const CGRect& rect);
