#pragma once

#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Timer;
class UIButton;
class UILabel;
class UIPanGestureRecognizer;
class UITapGestureRecognizer;
class UITextView;

// The card that shows a gift code: the account and, when the gift has one,
// the password, each with a copy button, and "继续淘号" when the caller
// offers another draw. It covers the key window; a tap outside the card or
// a swipe of more than 20 points up or down sends it away.
class GiftView : public UIView, public UIGestureRecognizerDelegate {
public:
    static constexpr CGFloat kCardWidth = 225;
    static constexpr CGFloat kCardHeight = 305;
    static constexpr size_t kLineLength = 16;
    static constexpr int kFlashes = 30;

    static std::shared_ptr<GiftView> loadFromXib();
    explicit GiftView(const CGRect& frame);
    ~GiftView() override;

    void setGiftAccount_password_tao(const std::optional<std::string>& account, const std::optional<std::string>& password, bool tao);
    void presentAnimation();
    void dismiss();
    void dismissSelf(UIGestureRecognizer* gesture);
    void flashScrollIndicatorIfNeeded();
    void copyButtonPressed(UIButton& button);

    // The value in lines of 16 characters joined by line breaks; `lines`
    // gets their number.
    static std::string splitStringForDisplay(const std::string& value, size_t& lines);

    bool gestureRecognizer_shouldReceiveTouch(UIGestureRecognizer& recognizer, const UITouch& touch) override;

    const std::optional<std::string>& giftAccount() const { return m_giftAccount; }
    const std::optional<std::string>& giftPassword() const { return m_giftPassword; }
    const std::shared_ptr<UIView>& containerView() const { return m_containerView; }
    const std::shared_ptr<UITextView>& giftAccountValueTextView() const { return m_giftAccountValueTextView; }
    const std::shared_ptr<UITextView>& giftPasswordValueTextView() const { return m_giftPasswordValueTextView; }
    const std::shared_ptr<UIButton>& copyGiftAccountButton() const { return m_copyGiftAccountButton; }
    const std::shared_ptr<UIButton>& copyGiftPasswordButton() const { return m_copyGiftPasswordButton; }
    const std::shared_ptr<UIButton>& continueTaoButton() const { return m_continueTaoButton; }
    int flashesDone() const { return m_flashesDone; }

private:
    struct FieldLayout {
        CGFloat captionY;
        CGFloat fieldY;
        CGFloat fieldHeight;
        CGFloat copyY;
    };
    void addPasswordPart();
    void placeField(UILabel& caption, UITextView& field, UIButton& copy, const FieldLayout& layout, bool scrolls, bool withPassword);
    void moveCardTo(CGFloat top);
    bool scrolls(const UITextView* field) const;

    std::shared_ptr<UIView> m_containerView;
    std::shared_ptr<UILabel> m_giftAccountLabel;
    std::shared_ptr<UITextView> m_giftAccountValueTextView;
    std::shared_ptr<UIButton> m_copyGiftAccountButton;
    std::shared_ptr<UILabel> m_giftPasswordLabel;
    std::shared_ptr<UITextView> m_giftPasswordValueTextView;
    std::shared_ptr<UIButton> m_copyGiftPasswordButton;
    std::shared_ptr<UIButton> m_continueTaoButton;
    std::shared_ptr<UIPanGestureRecognizer> m_dismissPanGestureRecognizer;
    std::shared_ptr<UITapGestureRecognizer> m_dismissTapGestureRecognizer;
    std::optional<std::string> m_giftAccount;
    std::optional<std::string> m_giftPassword;
    size_t m_accountLines = 0;
    size_t m_passwordLines = 0;
    CGPoint m_panStart {};
    std::shared_ptr<Timer> m_flashTimer;
    int m_flashesDone = 0;
};
