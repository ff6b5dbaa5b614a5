#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

class UIImageView;
class UILabel;

// A picture group's row in search results: the cover across the row, the
// title under it and the number of pictures beside it; `spreadImg` is the
// expand mark of lists that fold, hidden where rows do not.
class PhotosCell : public UITableViewCell {
public:
    static constexpr CGFloat kHeight = 168;
    static constexpr CGFloat kCoverHeight = 116;

    PhotosCell();
    static std::shared_ptr<PhotosCell> loadFromXib();

    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UILabel>& sizeLabel() const { return m_sizeLabel; }
    const std::shared_ptr<UIImageView>& photosImage() const { return m_photosImage; }
    const std::shared_ptr<UIImageView>& spreadImg() const { return m_spreadImg; }

    void layoutSubviews() override;

private:
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_sizeLabel;
    std::shared_ptr<UIImageView> m_photosImage;
    std::shared_ptr<UIImageView> m_spreadImg;
};
