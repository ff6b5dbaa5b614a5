#pragma once

#include "platform/ui/UITableViewCell.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class PCMoreVideoCellControl;
class UIButton;
class UIViewController;

// What the detail page's live and video strips share: two captioned tiles
// and a "more" button with its arrow, shown while the game has more than
// the two. The strips say what a tile and the buttons open.
class PCTileStripCell : public UITableViewCell {
public:
    static constexpr size_t kShown = 2;

    explicit PCTileStripCell(const std::string& identifier);

    // Where the cell pushes the screens it opens.
    std::function<void(const std::shared_ptr<UIViewController>&)> openScreen;

    const std::array<std::shared_ptr<PCMoreVideoCellControl>, kShown>& tiles() const { return m_tiles; }
    const std::shared_ptr<UIButton>& moreBtn() const { return m_moreBtn; }
    const std::shared_ptr<UIButton>& nextBtn() const { return m_nextBtn; }

protected:
    // Shows the first `count` tiles, filled by `fill`; the buttons only
    // while `total` is above two.
    void showTiles(size_t count, long total, const std::function<void(size_t, PCMoreVideoCellControl&)>& fill);
    // A tile's picture and caption.
    static void fillTile(PCMoreVideoCellControl& tile, const std::string& picture, const std::string& title);
    void open(const std::shared_ptr<UIViewController>& screen) const;

    virtual void tileClicked(long index) = 0;
    virtual void moreClicked() = 0;

private:
    std::array<std::shared_ptr<PCMoreVideoCellControl>, kShown> m_tiles;
    std::shared_ptr<UIButton> m_moreBtn;
    std::shared_ptr<UIButton> m_nextBtn;
};
