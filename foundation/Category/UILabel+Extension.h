#pragma once

#include "platform/ui/CGGeometry.h"

#include <memory>

class UIColor;
class UILabel;

// A one-line label on a clear background in the system font of `fontSize`,
// its text cut at the tail: the text of list rows.
std::shared_ptr<UILabel> rowLabel(const CGRect& frame, CGFloat fontSize, const UIColor& colour);

// Fitting a label's height to its text (measured at the label's width, its
// font and line limit).

// Height = the text's height, larger or smaller.
void verticalAlignmentCerter(UILabel& label);
// Height = the smaller of the text's height and the current one.
void verticalAlignmentTop(UILabel& label);
// When the text is lower than the label, the label shrinks to it keeping
// its bottom edge.
void verticalAlignmentBottom(UILabel& label);
