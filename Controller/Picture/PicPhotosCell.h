#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

class UIImageView;
class UILabel;

// A row of the compact funny-picture list: the group's cover on the left,
// its title and its picture count beside it.
class PicPhotosCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PicPhotosCell";
    static constexpr CGFloat kCoverWidth = 82;
    static constexpr CGFloat kCoverHeight = 61;

    PicPhotosCell();
    static std::shared_ptr<PicPhotosCell> loadFromXib() { return std::make_shared<PicPhotosCell>(); }

    void prepareForReuse() override;
    void layoutSubviews() override;

    const std::shared_ptr<UIImageView>& picImageView() const { return m_picImageView; }
    const std::shared_ptr<UILabel>& titleLable() const { return m_titleLable; }
    const std::shared_ptr<UILabel>& IDlable() const { return m_IDlable; }

private:
    std::shared_ptr<UIImageView> m_picImageView;
    std::shared_ptr<UILabel> m_titleLable;
    std::shared_ptr<UILabel> m_IDlable;
};
