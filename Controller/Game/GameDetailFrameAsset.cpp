/*
 * Moves a section's frame and tag frame together.
 */
#include "Controller/Game/GameDetailFrameAsset.h"

GameDetailFrameAsset::GameDetailFrameAsset(int64_t tagType, const CGRect& mainFrame, const CGRect& tagFrame)
    : m_tagType(tagType)
    , m_mainFrame(mainFrame)
    , m_tagFrame(tagFrame)
{
}

void GameDetailFrameAsset::setAllOffsetX_Y(CGFloat x, CGFloat y)
{
    // Only y is reset, so x adds up: two calls with (5, 40) leave y at 40 but x moved by 10.
    resetAllOffsetToZero();
    m_mainFrame.origin.x += x;
    m_mainFrame.origin.y += y;
    m_tagFrame.origin.x += x;
    m_tagFrame.origin.y += y;
}

void GameDetailFrameAsset::resetAllOffsetToZero()
{
    m_mainFrame.origin.y = 0;
    m_tagFrame.origin.y = 0;
}
