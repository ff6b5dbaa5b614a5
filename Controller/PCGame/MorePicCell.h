#pragma once

#include "platform/ui/UITableViewCell.h"

#include <array>
#include <functional>
#include <memory>

class PCDetailModel;
class UIButton;
class PCMorePicCellControl;
class UIViewController;

// The detail page's picture strip: up to three of the game's pictures,
// each opening the viewer on all of them, and a "more" button to the
// game's picture list while the detail holds fewer pictures than the game
// has.
class MorePicCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MorePicCell";
    static constexpr size_t kShown = 3;

    MorePicCell();
    static std::shared_ptr<MorePicCell> loadFromXib() { return std::make_shared<MorePicCell>(); }

    void cellWithData(const std::shared_ptr<PCDetailModel>& detail);
    void pictureClick(long index);
    void goToMorePicList();

    // Where the cell pushes the screens it opens.
    std::function<void(const std::shared_ptr<UIViewController>&)> openScreen;

    const std::shared_ptr<UIButton>& morePicBtn() const { return m_morePicBtn; }
    const std::array<std::shared_ptr<PCMorePicCellControl>, kShown>& picControls() const { return m_controls; }

private:
    std::shared_ptr<PCDetailModel> m_gameModel;
    std::array<std::shared_ptr<PCMorePicCellControl>, kShown> m_controls;
    std::shared_ptr<UIButton> m_morePicBtn;
};
