#pragma once

#include "UIHelper/GridViewCell.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

class UIImageView;
class UILabel;
class Video;

// A favourite video in the favourites grid: picture, game strip with the
// play count, title and a badge (play, replay, or the edit tick). A tap
// reports the video, or in edit mode the new tick state.
class CollectGridCell : public GridViewCell {
public:
    using TapHandler = std::function<void(const std::any& object)>;

    CollectGridCell();
    static std::shared_ptr<CollectGridCell> loadFromXib() { return std::make_shared<CollectGridCell>(); }

    void setData(const std::any& data) override;
    void handleTap(UIView& sender) override;
    void prepareForReuse() override;
    void layoutSubviews() override;

    void setIsSelected(bool selected);
    void setIsEditor(bool editor);
    void setDidTapCell(TapHandler handler) { m_didTapCell = std::move(handler); }

    const std::shared_ptr<Video>& videoInfo() const { return m_videoInfo; }
    const std::string& imageName() const { return m_imageName; }

private:
    void getImageView();

    std::shared_ptr<Video> m_videoInfo;
    TapHandler m_didTapCell;
    bool m_isEditor = false;
    bool m_isSelected = false;
    std::string m_imageName;
    std::shared_ptr<UIImageView> m_videoImageView;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIImageView> m_playButton;
    std::shared_ptr<UIView> m_gameView;
    std::shared_ptr<UILabel> m_gameName;
    std::shared_ptr<UILabel> m_audienceCount;
};
