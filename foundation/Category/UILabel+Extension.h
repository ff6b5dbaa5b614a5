#pragma once

class UILabel;

// Fitting a label's height to its text (measured at the label's width, its
// font and line limit).

// Height = the text's height, larger or smaller.
void verticalAlignmentCerter(UILabel& label);
// Height = the smaller of the text's height and the current one.
void verticalAlignmentTop(UILabel& label);
// When the text is lower than the label, the label shrinks to it keeping
// its bottom edge.
void verticalAlignmentBottom(UILabel& label);
