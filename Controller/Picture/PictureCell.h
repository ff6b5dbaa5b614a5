#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

class UIImageView;
class UILabel;

// A picture row of a picture-group page: the picture at the page's width,
// its caption below, its position in the group and a mark for animated
// pictures in the top corners.
class PictureCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PictureCell";

    PictureCell();

    void prepareForReuse() override;

    const std::shared_ptr<UIImageView>& picImage() const { return m_picImage; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIImageView>& tipBgImage() const { return m_tipBgImage; }
    const std::shared_ptr<UILabel>& tipLabel() const { return m_tipLabel; }
    const std::shared_ptr<UIImageView>& tipImageView() const { return m_tipImageView; }
    const std::shared_ptr<UIImageView>& gifImageView() const { return m_gifImageView; }

private:
    std::shared_ptr<UIImageView> m_picImage;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIImageView> m_tipBgImage;
    std::shared_ptr<UILabel> m_tipLabel;
    std::shared_ptr<UIImageView> m_tipImageView;
    std::shared_ptr<UIImageView> m_gifImageView;
};
