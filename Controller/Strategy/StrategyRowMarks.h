#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/CGGeometry.h"

#include <memory>
#include <string>

class StrategyDetailInfo;
class UIImageView;
class UILabel;

// What the rows of the strategy lists share: the look-up of a zone's game
// in the gift, live and recommendation dictionaries, the name sized to its
// text and the marks placed after it.
class StrategyRowMarks {
public:
    // The marks' pictures are square badges of this size; drawn any wider
    // they would be stretched.
    static constexpr CGFloat kMarkSize = 14;
    static constexpr CGFloat kMarkGap = 5;

    struct Marks {
        bool gift = false;
        bool live = false;
    };

    // The name's label ends 50 points after its text (measured in the
    // system font of 15 within `measureWidth`).
    static void sizeTitle(UILabel& title, const std::string& measured, CGFloat measureWidth);
    static bool hasGift(const Dictionary& gifts, const std::string& code) { return gifts.find(code) != nullptr; }
    static long liveCount(const Dictionary& lives, const std::string& code);
    static bool isRecommended(const Dictionary& recommended, const std::string& code) { return recommended.find(code) != nullptr; }
    // Places the shown marks from `firstX`, the live mark 5 points after
    // the gift mark.
    static void placeMarks(const Marks& marks, CGFloat firstX, UIImageView& gift, UIImageView& live);
};
