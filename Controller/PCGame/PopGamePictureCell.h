/*
 * Declares a grid cell that takes its picture untyped through setData, as the grid passes it, and
 * returns it typed to the tap callback.
 */
#pragma once

#include "UIHelper/GridViewCell.h"

#include <functional>
#include <memory>

class PopGamePicture;
class UIImageView;

// One picture of a PC game's picture grid; a tap hands the picture to
// didTapCell.
class PopGamePictureCell : public GridViewCell {
public:
    using DidTapCell = std::function<void(const std::shared_ptr<PopGamePicture>& picture)>;

    PopGamePictureCell();
    // Builds the cell in code; no layout file is read.
    static std::shared_ptr<PopGamePictureCell> loadFromXib() { return std::make_shared<PopGamePictureCell>(); }

    // The value has to hold exactly a shared_ptr to PopGamePicture; a raw pointer counts as no
    // picture.
    void setData(const std::any& data) override;
    void handleTap(UIView& sender) override;
    void layoutSubviews() override;

    // May stay unset, in which case taps do nothing.
    void setDidTapCell(DidTapCell block) { m_didTapCell = std::move(block); }
    const std::shared_ptr<PopGamePicture>& pictureInfo() const { return m_pictureInfo; }
    const std::shared_ptr<UIImageView>& pictureImageView() const { return m_pictureImageView; }

private:
    std::shared_ptr<UIImageView> m_pictureImageView;
    // Null until setData receives a picture.
    std::shared_ptr<PopGamePicture> m_pictureInfo;
    DidTapCell m_didTapCell;
};
