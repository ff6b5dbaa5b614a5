#pragma once

#include "platform/ui/UITableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>

class DailyPromotionModel;
class UIButton;
class UIImageView;
class UILabel;

// One daily pick: the day label, icon, name, introduction, size and one
// button that opens the game's App Store page or, for a game without a
// download address, subscribes to it. Showing the very record already
// shown changes nothing. Main thread.
class DailyPromotionCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "DailyPromotionCell";
    static constexpr CGFloat kHeight = 112;

    static std::shared_ptr<DailyPromotionCell> loadFromXib();
    DailyPromotionCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    // "未知" below a tenth of a megabyte, else "%.1f M".
    static std::string sizeText(double bytes);
    // The download title of a record by its charge mode and price text.
    static std::string downloadTitle(const DailyPromotionModel& model);

    void updateCellWithModel_atIndex(const std::shared_ptr<DailyPromotionModel>& model, int64_t index);
    void updateButton();
    void setButtonBackgroundImage();
    void downloadButtonAction();

    const std::shared_ptr<DailyPromotionModel>& model() const { return m_model; }
    int64_t index() const { return m_index; }
    bool downloadable() const { return m_downloadable; }
    const std::shared_ptr<UIButton>& downloadButton() const { return m_downloadButton; }
    const std::shared_ptr<UILabel>& dateLabel() const { return m_dateLabel; }
    const std::shared_ptr<UILabel>& gameNameLabel() const { return m_gameNameLabel; }
    const std::shared_ptr<UILabel>& gameIntroduceLabel() const { return m_gameIntroduceLabel; }
    const std::shared_ptr<UILabel>& gameSizeLabel() const { return m_gameSizeLabel; }
    const std::shared_ptr<UIImageView>& gameIconImageView() const { return m_gameIconImageView; }

private:
    void subscribe();
    std::string reportPosition() const;

    std::shared_ptr<DailyPromotionModel> m_model;
    int64_t m_index = 0;
    bool m_downloadable = false;
    std::shared_ptr<UIButton> m_downloadButton;
    std::shared_ptr<UILabel> m_dateLabel;
    std::shared_ptr<UILabel> m_gameNameLabel;
    std::shared_ptr<UILabel> m_gameIntroduceLabel;
    std::shared_ptr<UILabel> m_gameSizeLabel;
    std::shared_ptr<UIImageView> m_gameIconImageView;
};
