#pragma once

#include "Controller/Gift/VcodeViewDelegate.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIView.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class StatusView;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UIPanGestureRecognizer;
class UITapGestureRecognizer;

// The captcha panel: a prompt strip naming four characters over a grid of
// nine tiles cut from one picture. The user taps the four matching tiles in
// order; the answer is their grid positions, 8 digits each (column and row
// as four zero-padded digits apiece), handed to the delegate. A tap outside
// the card or a pan of more than 40 points sends the panel away.
class VcodeView : public UIView, public UIGestureRecognizerDelegate {
public:
    static constexpr CGFloat kCardWidth = 280;
    static constexpr CGFloat kCardHeight = 385;
    static constexpr size_t kAnswerLength = 4;

    static std::shared_ptr<VcodeView> loadFromXib();
    explicit VcodeView(const CGRect& frame);

    // The picture, or nullptr for the failed state with its retry tap.
    void setVcodeImage(const std::shared_ptr<UIImage>& image);
    void presentAnimation();
    void dismiss() { dismiss(nullptr); }
    void dismiss(UIGestureRecognizer* gesture);

    void retryButtonPressed();
    void retry() { retryButtonPressed(); }
    void deleteButtonPressed();
    void choiceBoxButtonPressed(long tag);

    void startLoadingViewAnimationAndShow();
    void stopLoadingViewAnimationAndHide();
    void setLoadingViewFailedAndEnableGesture();
    void clearInputAndChoiceCodeImages();

    // The 8 digits of a tile.
    static std::string codeForTile(long tile);

    bool gestureRecognizer_shouldReceiveTouch(UIGestureRecognizer& recognizer, const UITouch& touch) override;

    std::shared_ptr<VcodeViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<VcodeViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::vector<long>& answerIndexes() const { return m_answerIndexes; }
    size_t answerCount() const { return m_answerIndexes.size(); }
    const std::shared_ptr<UIView>& containerView() const { return m_containerView; }
    const std::shared_ptr<UIView>& contentView() const { return m_contentView; }
    const std::shared_ptr<StatusView>& loadingView() const { return m_loadingView; }
    const std::shared_ptr<UIButton>& choiceBoxButton(size_t index) const { return m_choiceBoxButtons[index]; }
    const std::shared_ptr<UIImageView>& answerBoxImageView(size_t index) const { return m_answerBoxImageViews[index]; }
    const std::shared_ptr<UIImageView>& codeImageView() const { return m_codeImageView; }
    bool retryTapEnabled() const;

private:
    void leaveTo(CGPoint center);

    std::shared_ptr<UIView> m_containerView;
    std::shared_ptr<UIView> m_contentView;
    std::shared_ptr<UIImageView> m_codeImageView;
    std::shared_ptr<UILabel> m_promptLabel;
    std::shared_ptr<UIButton> m_deleteButton;
    std::shared_ptr<UIButton> m_retryButton;
    std::array<std::shared_ptr<UIButton>, 9> m_choiceBoxButtons;
    std::array<std::shared_ptr<UIImage>, 9> m_choiceCodeImages;
    std::array<std::shared_ptr<UIImageView>, kAnswerLength> m_answerBoxImageViews;
    std::shared_ptr<StatusView> m_loadingView;
    std::shared_ptr<UITapGestureRecognizer> m_retryTap;
    std::shared_ptr<UITapGestureRecognizer> m_tapGestureRecognizer;
    std::shared_ptr<UIPanGestureRecognizer> m_panGestureRecognizer;
    std::shared_ptr<UIImage> m_vcodeImage;
    std::vector<long> m_answerIndexes;
    CGPoint m_panGestureStartTouchPoint {};
    std::weak_ptr<VcodeViewDelegate> m_delegate;
};
