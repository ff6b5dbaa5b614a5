#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

class HeadPageDataModel;
class UIButton;

// An older row of the front page: the bottom filler (kind 17) or a single
// ad picture across the row. A tap on the picture of a hot-recommendation
// row (kind 5) opens its ad.
class EmptyCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "EmptyCell";
    static constexpr double kBottomHeight = 101;
    static constexpr double kAdHeight = 84;
    static constexpr long kHotRecommendationKey = 5;

    EmptyCell();
    static std::shared_ptr<EmptyCell> loadFromXib() { return std::make_shared<EmptyCell>(); }

    void loadDataWithModel(const std::shared_ptr<HeadPageDataModel>& model);
    void buttonClick(UIButton& button);

    const std::shared_ptr<UIButton>& moreView() const { return m_moreView; }
    const std::shared_ptr<HeadPageDataModel>& data() const { return m_data; }

private:
    std::shared_ptr<UIButton> m_moreView;
    std::shared_ptr<HeadPageDataModel> m_data;
};
