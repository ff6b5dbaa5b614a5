#pragma once

#include "UIHelper/GridViewCell.h"
#include "platform/foundation/NotificationObserver.h"

#include <any>
#include <functional>
#include <memory>

class UIImageView;
class UILabel;

// The grid item of the video and live lists: a video, a live room or a list
// ad (HyAd), with its cover, title and the name and count tags. The title of
// a video turns grey as soon as the player records the video in the
// history; a live room's once it was opened from a list.
class VideoCell : public GridViewCell {
public:
    using TapHandler = std::function<void(const std::any& item)>;

    static constexpr const char* normalTitleColor = "#48423c";
    static constexpr const char* readTitleColor = "#99948e";

    explicit VideoCell(const CGRect& frame = CGRectMake(0, 0, 150, 130));
    static std::shared_ptr<VideoCell> loadFromXib();

    void setData(const std::any& data) override;
    void handleTap(UIView& sender) override;
    void prepareForReuse() override;
    void setDidTapCell(TapHandler handler) { m_didTapCell = std::move(handler); }
    const std::any& cellData() const { return m_cellData; }

    const std::shared_ptr<UIImageView>& videoImageView() const { return m_videoImageView; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIImageView>& adImageView() const { return m_adImageView; }
    const std::shared_ptr<UIView>& statusView() const { return m_statusView; }
    const std::shared_ptr<UIImageView>& jigouView() const { return m_jigouView; }
    const std::shared_ptr<UIView>& nameLableView() const { return m_nameLableView; }
    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<UIView>& playCountView() const { return m_playCountView; }
    const std::shared_ptr<UILabel>& numberLabel() const { return m_numberLabel; }
    const std::shared_ptr<UIImageView>& liverView() const { return m_liverView; }

private:
    void videoDidRead(const void* object);
    void setCover(const std::string& address);
    void setTitle(const std::string& title);
    void setNameTag(const std::string& name);
    void setCountTag(const std::string& icon, int64_t count, CGFloat extraShift);

    std::shared_ptr<UIImageView> m_videoImageView;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIImageView> m_adImageView;
    std::shared_ptr<UIView> m_statusView;
    std::shared_ptr<UIImageView> m_jigouView;
    std::shared_ptr<UIView> m_nameLableView;
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<UIImageView> m_nameBg;
    std::shared_ptr<UIView> m_playCountView;
    std::shared_ptr<UIImageView> m_playCountBg;
    std::shared_ptr<UILabel> m_numberLabel;
    std::shared_ptr<UIImageView> m_liverView;
    std::any m_cellData;
    TapHandler m_didTapCell;
    NotificationObserver m_historyObserver;
};
