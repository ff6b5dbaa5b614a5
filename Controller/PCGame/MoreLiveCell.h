#pragma once

#include "Controller/PCGame/PCTileStripCell.h"

class PCDetailModel;

// The detail page's live strip: the game's first two live rooms, each
// opening its room, and the game's live list behind "more".
class MoreLiveCell : public PCTileStripCell {
public:
    static constexpr const char* kReuseIdentifier = "MoreLiveCell";

    MoreLiveCell();
    static std::shared_ptr<MoreLiveCell> loadFromXib() { return std::make_shared<MoreLiveCell>(); }

    void cellWithData(const std::shared_ptr<PCDetailModel>& detail);
    void liveClick(long index);
    void goToList();

private:
    void tileClicked(long index) override { liveClick(index); }
    void moreClicked() override { goToList(); }

    std::shared_ptr<PCDetailModel> m_models;
};
