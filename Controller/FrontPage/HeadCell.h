#pragma once

#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>
#include <string>

class HeadPageDataModel;
class UIButton;
class UILabel;

// A section title with a "more" button, for lists built of front-page row
// models (the video detail's list uses it with row kind 18). "More" opens
// the section's screen by the row kind, or runs didTapMoreButton for kind
// 18.
class HeadCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "HeadCell";

    HeadCell();
    static std::shared_ptr<HeadCell> loadFromXib() { return std::make_shared<HeadCell>(); }

    void loadDataWithModel(const std::shared_ptr<HeadPageDataModel>& model);
    void buttonClick(UIButton& button);

    std::function<void(UIButton& button)> didTapMoreButton;
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIButton>& moreView() const { return m_moreView; }
    void layoutSubviews() override;

private:
    std::shared_ptr<HeadPageDataModel> m_data;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIButton> m_moreView;
};
