#pragma once

#include "UIHelper/GridViewCell.h"

#include <functional>
#include <memory>
#include <string>

class App;
class UIImageView;
class UILabel;

// One recommended app in an 80 x 85 tile: its rounded picture above its
// name. A tap hands the app to didTapCell.
class ApplyCell : public GridViewCell {
public:
    using TapHandler = std::function<void(const std::shared_ptr<App>& app)>;
    static constexpr CGFloat kWidth = 80;
    static constexpr CGFloat kHeight = 85;

    // What an app's address says of it: "id" and "type" of its query.
    struct AppLink {
        std::string id;
        long type = 0;
    };

    ApplyCell();
    static std::shared_ptr<ApplyCell> loadFromXib() { return std::make_shared<ApplyCell>(); }

    void setData(const std::any& data) override;
    void handleTap(UIView& sender) override;

    void setDidTapCell(TapHandler handler) { m_didTapCell = std::move(handler); }
    const std::shared_ptr<App>& appData() const { return m_appData; }
    const std::shared_ptr<UILabel>& applyLable() const { return m_applyLable; }

    static AppLink linkOfAddress(const std::string& address);
    // The distribution report for the app at 1-based `position` of the
    // list, then its App Store page.
    static void openApp(const App& app, size_t position);

private:
    std::shared_ptr<App> m_appData;
    std::shared_ptr<UIImageView> m_applyImageView;
    std::shared_ptr<UILabel> m_applyLable;
    TapHandler m_didTapCell;
};
