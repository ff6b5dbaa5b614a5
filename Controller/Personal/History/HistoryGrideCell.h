#pragma once

#include "UIHelper/GridViewCell.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

class UIImageView;
class UILabel;
class Video;

// One played video in the history grid: its picture with a state icon
// (play, replay, or the edit tick), the super-definition badge, the title,
// the game and the play count. A tap reports the video, or in edit mode
// the new tick state.
class HistoryGrideCell : public GridViewCell {
public:
    using TapHandler = std::function<void(const std::any& object)>;

    HistoryGrideCell();
    static std::shared_ptr<HistoryGrideCell> loadFromXib() { return std::make_shared<HistoryGrideCell>(); }

    void setData(const std::any& data) override;
    void handleTap(UIView& sender) override;
    void prepareForReuse() override;
    void layoutSubviews() override;

    void setIsEdit(bool edit);
    void setIsSelect(bool select);
    void setDidTapHandler(TapHandler handler) { m_didTapHandler = std::move(handler); }

    const std::shared_ptr<Video>& videoInfo() const { return m_videoInfo; }
    const std::string& buttonImg() const { return m_buttonImg; }
    const std::shared_ptr<UIImageView>& buttonView() const { return m_buttonView; }
    const std::shared_ptr<UIImageView>& adImage() const { return m_adImage; }

private:
    void refreshIcon();

    std::shared_ptr<Video> m_videoInfo;
    TapHandler m_didTapHandler;
    bool m_isEdit = false;
    bool m_isSelect = false;
    std::shared_ptr<UIImageView> m_imgView;
    std::shared_ptr<UILabel> m_label;
    std::shared_ptr<UIImageView> m_buttonView;
    std::shared_ptr<UILabel> m_gameName;
    std::shared_ptr<UILabel> m_playTimes;
    std::shared_ptr<UIImageView> m_adImage;
    std::string m_buttonImg;
    std::string m_imageName;
};
