#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/NSParagraphStyle.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"

#include <map>
#include <string>
#include <vector>

// One text of a hand-drawn game row or tile: what it says, in which colour
// and font, where, aligned how. A missing title draws nothing but keeps
// its place.
struct GameLabelDescription {
    std::string title;
    UIColor color;
    UIFont font;
    CGRect frame;
    NSTextAlignment alignment { NSTextAlignment::Left };

    // Into the current drawing context: the title in its frame, one line,
    // truncated at the tail.
    void draw() const;
};

// The small pictures of a row by their names; an empty name draws nothing.
using GameRowImages = std::map<std::string, CGRect>;

// Draws the pictures, then the texts in order, into the current context.
void drawGameRowContent(const GameRowImages& images, const std::vector<GameLabelDescription>& labels);
