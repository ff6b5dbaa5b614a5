#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

// The one row of the new-game grades: it carries the details of the game in
// front, which the screen puts into its content view.
class GameGradeTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "GameGradeTableViewCell";

    GameGradeTableViewCell()
        : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    {
        setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    static std::shared_ptr<GameGradeTableViewCell> loadFromXib() { return std::make_shared<GameGradeTableViewCell>(); }
};
