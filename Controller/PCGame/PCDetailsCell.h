#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

class PCDetailModel;
class UIImageView;
class UILabel;

// The detail page's header: the large picture, and over its foot the logo,
// the name and the game's category, operator and current stage.
class PCDetailsCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PCDetails";

    PCDetailsCell();
    static std::shared_ptr<PCDetailsCell> loadFromXib() { return std::make_shared<PCDetailsCell>(); }

    void cellWithData(const PCDetailModel& detail);

    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<UILabel>& factsLabel() const { return m_factsLabel; }
    const std::shared_ptr<UILabel>& stageLabel() const { return m_stageLabel; }

private:
    std::shared_ptr<UIImageView> m_showPic;
    std::shared_ptr<UIImageView> m_logo;
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<UILabel> m_factsLabel;
    std::shared_ptr<UILabel> m_stageLabel;
};
