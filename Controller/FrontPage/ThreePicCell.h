#pragma once

#include "platform/ui/UITableViewCell.h"

#include <map>
#include <memory>
#include <string>

class ModelBase;
class UIButton;

// An older hot-recommendation block of the front page: one tall ad picture
// on the left and two flat ones stacked on the right, each opening its ad.
class ThreePicCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ThreePicCell";
    static constexpr long kLeftTag = 1001;
    static constexpr long kRightTopTag = 1002;
    static constexpr long kRightBottomTag = 1003;

    // Ad records by their ad-position keys.
    using AdsByPosition = std::map<std::string, std::shared_ptr<ModelBase>>;

    ThreePicCell();
    static std::shared_ptr<ThreePicCell> loadFromXib() { return std::make_shared<ThreePicCell>(); }

    void loadDataWithModel(const AdsByPosition& ads);
    void buttonClick(UIButton& button);
    void layoutSubviews() override;

    const std::shared_ptr<UIButton>& leftView() const { return m_leftView; }
    const std::shared_ptr<UIButton>& rightTopView() const { return m_rightTopView; }
    const std::shared_ptr<UIButton>& rightBottomView() const { return m_rightBottomView; }

private:
    std::shared_ptr<UIButton> makeButton(long tag);
    // The ad a button's picture comes from and a tap opens; null when the
    // data has none.
    std::shared_ptr<ModelBase> adForTag(long tag) const;
    void bind(UIButton& button, const char* placeholder);

    std::shared_ptr<UIButton> m_leftView;
    std::shared_ptr<UIButton> m_rightTopView;
    std::shared_ptr<UIButton> m_rightBottomView;
    AdsByPosition m_data;
};
