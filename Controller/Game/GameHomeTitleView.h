#pragma once

#include "platform/ui/UICollectionReusableView.h"

#include <memory>
#include <vector>

class UIImageView;
class UILabel;

// The games home's block header: a dot and the block's title, both hidden
// when the block has no usable title.
class GameHomeTitleView : public UICollectionReusableView {
public:
    GameHomeTitleView();

    // Shows entry `section` of `titles` when it is there and not empty.
    void titles_section(const std::vector<std::string>& titles, long section);

    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIImageView>& dot() const { return m_dot; }

    void layoutSubviews() override;

private:
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIImageView> m_dot;
};
