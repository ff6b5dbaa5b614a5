#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

class UIImageView;
class UILabel;

// A row of the funny-picture list: the group's cover in a framed pane with
// its title and picture count below it, or the list ad with its mark.
class PhotosCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PhotosCell";
    static constexpr CGFloat kHeight = 168;

    PhotosCell();
    static std::shared_ptr<PhotosCell> loadFromXib() { return std::make_shared<PhotosCell>(); }

    void prepareForReuse() override;
    void layoutSubviews() override;

    const std::shared_ptr<UIImageView>& photosImage() const { return m_photosImage; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UILabel>& sizeLabel() const { return m_sizeLabel; }
    const std::shared_ptr<UIView>& backView() const { return m_backView; }
    const std::shared_ptr<UIImageView>& photoCountImg() const { return m_photoCountImg; }
    const std::shared_ptr<UIImageView>& spreadImg() const { return m_spreadImg; }

private:
    std::shared_ptr<UIView> m_backView;
    std::shared_ptr<UIImageView> m_photosImage;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_sizeLabel;
    std::shared_ptr<UIImageView> m_photoCountImg;
    std::shared_ptr<UIImageView> m_spreadImg;
};
