#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>
#include <functional>
#include <memory>

class UIButton;
class UIImageView;

// A two-button page header, "未完成" and "已下载", over a segment
// picture: a tap highlights its side and tells its callback. The view type
// says which button may be tapped.
class DownloadViewHeader : public UIView {
public:
    using TapHandler = std::function<void(UIButton&)>;

    DownloadViewHeader();
    static std::shared_ptr<DownloadViewHeader> loadFromXib() { return std::make_shared<DownloadViewHeader>(); }

    const std::shared_ptr<UIButton>& downloadButton() const { return m_downloadButton; }
    const std::shared_ptr<UIButton>& completeButton() const { return m_completeButton; }
    const std::shared_ptr<UIImageView>& segmentBGImage() const { return m_segmentBGImage; }
    int32_t viewType() const { return m_viewType; }
    // Type 1 enables only the download button, type 0 only the complete one.
    void setViewType(int32_t type);
    // The highlight of a side without a callback (true: the complete side).
    void isCompletedButtonClicked(bool completed);
    void buttonPressed(UIButton& button);

    TapHandler didTapDownloading;
    TapHandler didTapComplete;

    void didMoveToSuperview() override;

private:
    std::shared_ptr<UIButton> m_downloadButton;
    std::shared_ptr<UIButton> m_completeButton;
    std::shared_ptr<UIImageView> m_segmentBGImage;
    int32_t m_viewType { 0 };
};
