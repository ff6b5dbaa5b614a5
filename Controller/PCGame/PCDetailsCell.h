#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class PCDetailModel;
class UIImageView;
class UILabel;

// The detail page's header: the game's picture over its facts, two to a
// line: type and frame, theme and developer, rank and heat, the current
// test stage and its date ("敬请期待" while it has none).
class PCDetailsCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PCDetails";
    static constexpr const char* kPictureSuffix = "!a-6-280x210.jpg";
    static constexpr const char* kNoDateText = "敬请期待";

    PCDetailsCell();
    static std::shared_ptr<PCDetailsCell> loadFromXib() { return std::make_shared<PCDetailsCell>(); }

    void cellWithData(const PCDetailModel& detail);

    // The address the header picture is loaded from.
    static std::string bigImageURL(const PCDetailModel& detail);

    const std::shared_ptr<UIImageView>& bigImageView() const { return m_bigImageView; }
    const std::shared_ptr<UILabel>& typelabel() const { return m_typelabel; }
    const std::shared_ptr<UILabel>& dataLabel() const { return m_dataLabel; }
    const std::shared_ptr<UILabel>& framesLable() const { return m_framesLable; }
    const std::shared_ptr<UILabel>& themeLabel() const { return m_themeLabel; }
    const std::shared_ptr<UILabel>& rankLabel() const { return m_rankLabel; }
    const std::shared_ptr<UILabel>& heatLabel() const { return m_heatLabel; }
    const std::shared_ptr<UILabel>& deveLabel() const { return m_deveLabel; }
    const std::shared_ptr<UILabel>& currTestLabel() const { return m_currTestLabel; }

private:
    std::shared_ptr<UILabel> addFact(const std::string& caption, long line, long column);

    std::shared_ptr<UIImageView> m_bigImageView;
    std::shared_ptr<UILabel> m_typelabel;
    std::shared_ptr<UILabel> m_dataLabel;
    std::shared_ptr<UILabel> m_framesLable;
    std::shared_ptr<UILabel> m_themeLabel;
    std::shared_ptr<UILabel> m_rankLabel;
    std::shared_ptr<UILabel> m_heatLabel;
    std::shared_ptr<UILabel> m_deveLabel;
    std::shared_ptr<UILabel> m_currTestLabel;
};
