#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <string>
#include <vector>

// The centred page shown where there is nothing to show yet: a picture
// (still or a frame animation) with a short text under it, laid over a list
// or a screen while its content loads, is empty or failed. Pages under 250
// points high use a smaller picture and text.
class StatusView : public UIView {
public:
    static constexpr const char* kLoadingText = "内容获取中...";
    static constexpr const char* kFailedText = "加载失败，点击这里重新试试";
    static constexpr const char* kFailedImageName = "emptyOrFailState";

    explicit StatusView(const CGRect& frame);

    // The nine loading frames "loadState1" to "loadState9".
    static std::vector<std::shared_ptr<UIImage>> loadingImages();
    // Bundle pictures by name, leaving out the missing ones.
    static std::vector<std::shared_ptr<UIImage>> imagesNamed(const std::vector<std::string>& names);
    // The frame names `prefix`1 to `prefix``count`.
    static std::vector<std::string> frameNames(const std::string& prefix, int count);

    void layoutSubviews() override;

    // One image is shown still; two or more play as frames over `duration`
    // seconds (0: 0.1 s a frame) once startLoading is called; none clears
    // the picture. A size of (0, 0) keeps the default picture size.
    void setTipImages_withTipMessage(const std::vector<std::shared_ptr<UIImage>>& images, const std::string& message);
    void setTipImages_size_withTipMessage(const std::vector<std::shared_ptr<UIImage>>& images, CGSize size, const std::string& message);
    void setTipImages_duration_size_withTipMessage(const std::vector<std::shared_ptr<UIImage>>& images, double duration, CGSize size,
        const std::string& message);

    void startLoading();
    // Stops the frames and clears picture, frames and text.
    void stopLoading();
    bool isAnimating() const;

    const std::shared_ptr<UILabel>& tipLabel() const { return m_tipLabel; }
    const std::shared_ptr<UIImageView>& tipImageView() const { return m_tipImageView; }
    const std::shared_ptr<UIView>& containerView() const { return m_containerView; }
    UIOffset labelOffset() const { return m_labelOffset; }
    void setLabelOffset(UIOffset offset);

private:
    void layoutPage();
    bool hasPicture() const;

    std::shared_ptr<UIView> m_containerView;
    std::shared_ptr<UIImageView> m_tipImageView;
    CGSize m_preferredSize;
    std::shared_ptr<UILabel> m_tipLabel;
    UIOffset m_labelOffset;
};
