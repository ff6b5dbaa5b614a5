/*
 * Sizes a zone's name label and sets its marks in a line after it, keeping no state of its own.
 * The label must be sized first, since callers work out the first mark's x from its frame.
 */
#include "Controller/Strategy/StrategyRowMarks.h"

#include "foundation/Category/NSString+Extension.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <limits>

void StrategyRowMarks::sizeTitle(UILabel& title, const std::string& measured, CGFloat measureWidth)
{
    CGFloat width = heightForString_Size_Font(measured, CGSizeMake(measureWidth, std::numeric_limits<CGFloat>::max()), UIFont::systemFontOfSize(15)).size.width;
    CGRect frame = title.frame();
    frame.size.width = width + 50;
    title.setFrame(frame);
}

// A zone without an entry counts as 0.
long StrategyRowMarks::liveCount(const Dictionary& lives, const std::string& code)
{
    const Value* entry = lives.find(code);
    return entry ? (*entry)["live"].longValue() : 0;
}

void StrategyRowMarks::placeMarks(const Marks& marks, CGFloat firstX, UIImageView& gift, UIImageView& live)
{
    gift.setHidden(!marks.gift);
    live.setHidden(!marks.live);
    // A hidden gift mark takes no room: from 150 the live mark lands at 150 + 14 + 5 = 169 after a
    // gift, or at 150 alone.
    CGFloat x = firstX;
    if (marks.gift) {
        CGRect frame = gift.frame();
        frame.origin.x = x;
        gift.setFrame(frame);
        x += frame.size.width + kMarkGap;
    }
    if (marks.live) {
        CGRect frame = live.frame();
        frame.origin.x = x;
        live.setFrame(frame);
    }
}
