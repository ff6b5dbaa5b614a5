#pragma once

#include "UIHelper/GridViewCell.h"

#include <functional>
#include <memory>

class App;
class UIImageView;
class UILabel;

// One recommended app in the app-recommendation grid: its wide picture with
// its name under it. A tap on the item hands the app to didTapCell.
class ApplyGrideCell : public GridViewCell {
public:
    using TapHandler = std::function<void(const std::shared_ptr<App>& app)>;
    // The item's size on a 320-point screen; the grid scales it.
    static constexpr CGFloat kWidth = 149;
    static constexpr CGFloat kHeight = 109;

    ApplyGrideCell();
    static std::shared_ptr<ApplyGrideCell> loadFromXib() { return std::make_shared<ApplyGrideCell>(); }

    void setData(const std::any& data) override;
    void handleTap(UIView& sender) override;
    void downLoadAPP();
    void prepareForReuse() override;
    void layoutSubviews() override;

    void setDidTapCell(TapHandler handler) { m_didTapCell = std::move(handler); }
    const std::shared_ptr<App>& appInfor() const { return m_appInfor; }
    const std::shared_ptr<UIImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<UILabel>& inforLabel() const { return m_inforLabel; }

private:
    std::shared_ptr<App> m_appInfor;
    std::shared_ptr<UIImageView> m_imageView;
    std::shared_ptr<UILabel> m_inforLabel;
    TapHandler m_didTapCell;
};
