#pragma once

#include "platform/ui/NSAttributedString.h"

#include <string>

class PCGameModel;

// The stage line of the PC-game rows: the date of the current stage
// followed directly by its name, or "敬请期待" without a date.
class PCGameStageText {
public:
    static constexpr const char* kNoStage = "敬请期待";

    static std::string plainStage(const PCGameModel& model);
    // The same with the stage name in the 9-point bold system font.
    static NSAttributedString attributedStage(const PCGameModel& model);
};
