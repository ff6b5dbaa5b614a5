#pragma once

#include "platform/ui/UITableViewCell.h"

#include <array>
#include <memory>
#include <vector>

class App;
class UIButton;
class UILabel;

// A row of up to four recommended apps, each an icon with its name under
// it; a tap on an icon opens that app's App Store page in the in-app sheet.
class AppsCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AppsCell";
    static constexpr size_t kIconCount = 4;
    // The first icon's tag; icon k carries kFirstIconTag + k.
    static constexpr long kFirstIconTag = 1001;
    static constexpr CGFloat kHeight = 115;

    AppsCell();
    static std::shared_ptr<AppsCell> loadFromXib() { return std::make_shared<AppsCell>(); }

    void loadDataWithModel(const std::vector<std::shared_ptr<App>>& apps);
    void iconClicked(const UIButton& icon);
    void layoutSubviews() override;

    const std::vector<std::shared_ptr<App>>& data() const { return m_data; }
    // Icon and name 1 to 4, as their outlets iconView1 ... iconView4 and
    // label1 ... label4.
    const std::shared_ptr<UIButton>& iconView(size_t number) const { return m_iconViews.at(number - 1); }
    const std::shared_ptr<UILabel>& label(size_t number) const { return m_labels.at(number - 1); }
    const std::shared_ptr<UILabel>& line() const { return m_line; }

private:
    std::vector<std::shared_ptr<App>> m_data;
    std::array<std::shared_ptr<UIButton>, kIconCount> m_iconViews;
    std::array<std::shared_ptr<UILabel>, kIconCount> m_labels;
    std::shared_ptr<UILabel> m_line;
};
