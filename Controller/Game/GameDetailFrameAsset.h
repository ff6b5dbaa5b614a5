#pragma once

#include "platform/ui/CGGeometry.h"

#include <cstdint>

// The place of one section of the tag-stacked game detail cell: the
// section's frame and the tag at its top left corner; its content height
// is the section's.
class GameDetailFrameAsset {
public:
    GameDetailFrameAsset(int64_t tagType, const CGRect& mainFrame, const CGRect& tagFrame);

    int64_t tagType() const { return m_tagType; }
    const CGRect& mainFrame() const { return m_mainFrame; }
    const CGRect& tagFrame() const { return m_tagFrame; }
    CGFloat contentHeight() const { return m_mainFrame.size.height; }

    // Both frames to y 0 (x kept), then moved by (x, y).
    void setAllOffsetX_Y(CGFloat x, CGFloat y);
    // Both frames to y 0.
    void resetAllOffsetToZero();

private:
    int64_t m_tagType;
    CGRect m_mainFrame;
    CGRect m_tagFrame;
};
