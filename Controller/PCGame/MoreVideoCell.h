#pragma once

#include "Controller/PCGame/PCTileStripCell.h"

#include <string>

class PCDetailModel;

// The detail page's video strip: the game's first two videos, each playing
// in the video screen, and the game's video page behind "more".
class MoreVideoCell : public PCTileStripCell {
public:
    static constexpr const char* kReuseIdentifier = "MoreVideoCell";

    MoreVideoCell();
    static std::shared_ptr<MoreVideoCell> loadFromXib() { return std::make_shared<MoreVideoCell>(); }

    // The player's source of a video by where its address points: 0 the
    // portal's own videos, 11 strategy videos, 10 any other.
    static long sourceTypeOfUri(const std::string& uri);

    void cellWithData(const std::shared_ptr<PCDetailModel>& detail);
    void clickVideo(long index);
    void goToVideoList();

private:
    void tileClicked(long index) override { clickVideo(index); }
    void moreClicked() override { goToVideoList(); }

    std::shared_ptr<PCDetailModel> m_pcModel;
};
