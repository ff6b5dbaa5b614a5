/*
 * Measures the texts of one message and stacks the frames from top to bottom, ending in a row
 * height that clears both bubble and name.
 */
#include "Controller/Personal/FeedBack/MessageFrame.h"

#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>
#include <limits>

void MessageFrame::setMessageMothed(std::shared_ptr<const Message> shared)
{
    // The message is dereferenced right away, so it must not be null.
    m_message = std::move(shared);
    const Message& message = *m_message;
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    CGFloat scale = width / 320;
    CGSize time = sizeWithFont(message.time, UIFont::systemFontOfSize(10));
    m_timeF = CGRectMake((width - time.width) / 2, 10, time.width + 15, time.height + 10);
    CGFloat below = CGRectGetMaxY(m_timeF) + 10;
    m_iconF = message.type ? CGRectMake(25, below - 15, 60, 20) : CGRectMake(260 * scale + 15, below - 15, 30, 20);
    CGSize text = sizeWithFont_constrainedToSize(message.content, UIFont::systemFontOfSize(12), CGSizeMake(220, std::numeric_limits<CGFloat>::max()));
    // A user's bubble keeps its right edge fixed: at 320 wide, a 100 point text starts at 190 and
    // its 123 point bubble ends at 313.
    CGFloat x = message.type ? 10 : 290 * scale - text.width;
    m_contentF = CGRectMake(x, below + 10, text.width + 23, text.height + 18);
    if (!message.type) {
        // Half of the 16 point fail icon is 8, which centres it on the bubble.
        CGFloat y = m_contentF.origin.y + m_contentF.size.height / 2 - 8;
        if (showAactive)
            m_activeF = CGRectMake(m_contentF.origin.x - 25, y, 20, 20);
        if (showFail)
            m_failF = CGRectMake(m_contentF.origin.x - 20, y, 16, 16);
    }
    m_cellHeight = std::max(CGRectGetMaxY(m_contentF), CGRectGetMaxY(m_iconF)) + 10;
}
