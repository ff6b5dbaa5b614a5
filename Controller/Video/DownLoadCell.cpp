/*
 * Draws one download from two sources: the video it was given, and the state and progress stored
 * under that video's ID. setData takes the video and ends in updateUI, which works out the
 * overlay, percent and badge afresh; the calls for start, failure, completion and selection end
 * there too. Between them updateProgress moves the bar directly. The page and edit flags are plain
 * fields, so an owner sets them before setData or calls updateUI afterwards.
 */
#include "Controller/Video/DownLoadCell.h"

#include "Controller/Video/DownLoadProgressView.h"
#include "Model/Video/Video.h"
#include "Model/Video/VideoDownloadItem.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <algorithm>

namespace {

constexpr CGFloat coverHeight = 82;

} // namespace

DownLoadCell::DownLoadCell(const CGRect& frame)
    : GridViewCell(frame)
{
    CGFloat width = frame.size.width;
    m_videoImageView = std::make_shared<UIImageView>(CGRectMake(0, 0, width, coverHeight));
    m_videoImageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_videoImageView->setClipsToBounds(true);
    m_videoImageView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(m_videoImageView);
    m_downloadProgressView = std::make_shared<DownLoadProgressView>(CGRectMake(0, 0, width, coverHeight));
    m_downloadProgressView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(m_downloadProgressView);
    m_tapImageView = std::make_shared<UIImageView>(CGRectMake(width - 40, coverHeight - 40, 36, 36));
    m_tapImageView->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    addSubview(m_tapImageView);
    m_videoNameLabel = std::make_shared<UILabel>(CGRectMake(2, coverHeight + 2, width - 4, 16));
    m_videoNameLabel->setFont(UIFont::systemFontOfSize(12));
    m_videoNameLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(m_videoNameLabel);
    m_gameName = std::make_shared<UILabel>(CGRectMake(2, coverHeight + 18, width - 4, 12));
    m_gameName->setFont(UIFont::systemFontOfSize(10));
    m_gameName->setTextColor(UIColor::grayColor());
    m_gameName->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(m_gameName);
}

int64_t DownLoadCell::videoID() const
{
    return m_video ? m_video->videoID : 0;
}

void DownLoadCell::setData(const std::any& data)
{
    const auto* video = std::any_cast<std::shared_ptr<Video>>(&data);
    if (!video || !*video)
        return;
    // A negative progress means it has not been read yet. Setting the same video again keeps the
    // known progress; another video starts at -1, so updateUI reads its own from the store.
    if (!m_video || m_video->videoID != (*video)->videoID)
        m_currentProgress = -1;
    m_video = *video;
    m_videoNameLabel->setText(m_video->title);
    setImageWithURL_placeholderImage(*m_videoImageView, TextUtil::trimWhitespaceAndNewlines(m_video->picUrl), UIImage::imageNamed("placeholder-mid"));
    m_gameName->setText(m_video->gameName);
    updateUI();
}

// The stored progress, or what the folder holds of the estimate when that
// is more (never past the whole, as the download's own progress).
void DownLoadCell::loadProgressFromStore()
{
    m_currentProgress = Video::videoDownloadProgressWithVideoID(m_video->videoID);
    // With 0.4 stored, an estimate of 200 MB and 100 MB in the folder, held is 0.5 and wins. An
    // estimate of 0 skips the division and the stored value stands.
    double estimate = Video::estimateFileSizeForVideoID(m_video->videoID);
    if (estimate > 0) {
        double held = Utility::fileSizeWithPath(VideoDownloadItem::videoDirectoryForVideoID(m_video->videoID)) / estimate;
        m_currentProgress = VideoDownloadItem::shownProgress(std::max(m_currentProgress, held));
    }
}

void DownLoadCell::updateUI()
{
    if (!m_video)
        return;
    // The folder is measured only while the progress is unknown, not on every redraw.
    if (isInDownloadView && m_currentProgress < 0)
        loadProgressFromStore();
    int32_t state = Video::videoDownloadStateWithVideoID(m_video->videoID);
    m_downloadProgressView->setDownloadMaskHidden(!isInDownloadView);
    // Comes after the mask call and sets the mask again: hidden at 0, shown above it. Outside the
    // download view the 0 passed here leaves neither mask nor bars.
    m_downloadProgressView->setProgress(isInDownloadView ? static_cast<float>(std::max(0.0, m_currentProgress)) : 0);
    m_downloadProgressView->setPercentLabelHidden(state != Video::Downloading || isEdit);
    std::string badge;
    if (isEdit)
        badge = m_isEditSelected ? "editor-select" : "editor";
    else if (state == Video::DownloadPaused)
        badge = "dl-pause";
    else if (state == Video::DownloadWaiting)
        badge = "dl-wait";
    else if (state == Video::DownloadComplete)
        badge = m_video->lastPlayDuration() > 0 ? "history-play" : "history-replay";
    // A running download has no badge outside edit mode; it shows the percent instead.
    m_tapImageView->setHidden(badge.empty());
    if (!badge.empty())
        m_tapImageView->setImage(UIImage::imageNamed(badge));
}

void DownLoadCell::updateProgress(double progress)
{
    if (!m_video || Video::videoDownloadStateWithVideoID(m_video->videoID) != Video::Downloading)
        return;
    // The bar does not run backwards: with 0.5 taken from the folder's size, a report of 0.45
    // leaves 0.5. From -1 the first report is taken as it is.
    m_currentProgress = std::max(m_currentProgress, progress);
    m_downloadProgressView->setProgress(static_cast<float>(m_currentProgress));
}

void DownLoadCell::startDownload()
{
    m_currentProgress = -1;
    updateUI();
}

void DownLoadCell::downloadFail()
{
    // Back to unknown, so that in the download view updateUI reads the store and the folder again.
    m_currentProgress = -1;
    updateUI();
}

void DownLoadCell::downloadComplete()
{
    updateUI();
}

void DownLoadCell::setIsEditSelected(bool selected)
{
    m_isEditSelected = selected;
    updateUI();
}

void DownLoadCell::handleTap(UIView&)
{
    const Handler& handler = isEdit ? editHandler : tapHandler;
    if (handler)
        handler(*this, m_video);
}

void DownLoadCell::prepareForReuse()
{
    m_videoImageView->setImage(nullptr);
    tapHandler = nullptr;
    editHandler = nullptr;
    // Without a video updateUI and updateProgress do nothing, and the next setData resets the
    // progress even for the same ID.
    m_video = nullptr;
}
