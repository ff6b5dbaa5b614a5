#pragma once

#include "UIHelper/GridViewCell.h"

#include <functional>
#include <memory>

class DownLoadProgressView;
class UIImageView;
class UILabel;
class Video;

// One download in the download screen's grid: its cover with the progress
// overlay and a badge of its state (paused, waiting, ready to play), its
// title and game. A tap calls the tap handler, or in edit mode the edit
// handler.
class DownLoadCell : public GridViewCell {
public:
    using Handler = std::function<void(DownLoadCell& cell, const std::shared_ptr<Video>& video)>;

    explicit DownLoadCell(const CGRect& frame = CGRectMake(0, 0, 146, 110));
    static std::shared_ptr<DownLoadCell> loadFromXib() { return std::make_shared<DownLoadCell>(); }

    void setData(const std::any& data) override;
    void handleTap(UIView& sender) override;
    void prepareForReuse() override;
    void updateUI();
    void updateProgress(double progress);
    void startDownload();
    void downloadFail();
    void downloadComplete();

    const std::shared_ptr<Video>& video() const { return m_video; }
    int64_t videoID() const;
    bool isInDownloadView = false;
    bool isEdit = false;
    bool isEditSelected() const { return m_isEditSelected; }
    void setIsEditSelected(bool selected);
    Handler tapHandler;
    Handler editHandler;

    double currentProgress() const { return m_currentProgress; }
    const std::shared_ptr<DownLoadProgressView>& downloadProgressView() const { return m_downloadProgressView; }
    const std::shared_ptr<UIImageView>& tapImageView() const { return m_tapImageView; }
    const std::shared_ptr<UILabel>& videoNameLabel() const { return m_videoNameLabel; }

private:
    void loadProgressFromStore();

    std::shared_ptr<Video> m_video;
    double m_currentProgress = -1;
    bool m_isEditSelected = false;
    std::shared_ptr<UIImageView> m_videoImageView;
    std::shared_ptr<DownLoadProgressView> m_downloadProgressView;
    std::shared_ptr<UIImageView> m_tapImageView;
    std::shared_ptr<UILabel> m_videoNameLabel;
    std::shared_ptr<UILabel> m_gameName;
};
