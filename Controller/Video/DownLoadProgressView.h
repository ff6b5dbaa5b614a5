#pragma once

#include "platform/ui/UIView.h"

#include <memory>

class UILabel;

// The overlay of a download's cover: a dark mask, the percent in the
// middle and at the foot a bar of what is done. Hidden once complete.
class DownLoadProgressView : public UIView {
public:
    explicit DownLoadProgressView(const CGRect& frame);

    float progress() const { return m_progress; }
    void setProgress(float progress);
    void setPercentLabelHidden(bool hidden);
    void setDownloadMaskHidden(bool hidden);
    const std::shared_ptr<UILabel>& percentLabel() const { return m_percentLabel; }

private:
    float m_progress = 0;
    std::shared_ptr<UIView> m_mask;
    std::shared_ptr<UIView> m_doneBar;
    std::shared_ptr<UIView> m_remainderBar;
    std::shared_ptr<UILabel> m_percentLabel;
};
