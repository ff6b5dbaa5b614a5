#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DialogWindow;
class UIButton;
class UILabel;

// The panel of the system's dialogs (alert views, action sheets and alert
// controllers): a title, a message and buttons, drawn with the platform's
// plain look. Buttons keep the index they were added with; where they
// appear follows their role:
// - alert: white rounded panel 270 points wide, centred; two buttons side
//   by side (the cancel button on the left), otherwise one under another
//   with the cancel button last;
// - action sheet: across the bottom of the screen, the title and the
//   buttons in one rounded group, the cancel button in a group of its own
//   below it.
// Default buttons are blue, the cancel button bold, a destructive one red,
// disabled ones grey. A tap on a button calls the button handler with its
// index.
//
// Alert views and action sheets show themselves in a window of their own
// (DialogWindow) and share one flow, which they pass on to their delegates:
// will present, the dialog comes in, did present; a tap on a button:
// clicked, then the dismissal with that index: will dismiss, the dialog
// goes, did dismiss. While shown, the dialog keeps itself alive.
class SystemDialogView : public UIView {
public:
    enum class Style { Alert, ActionSheet };
    enum class ButtonRole { Default, Cancel, Destructive };

    static constexpr CGFloat kAlertWidth = 270;
    static constexpr CGFloat kMargin = 8;

    explicit SystemDialogView(Style style);

    Style dialogStyle() const { return m_style; }
    const std::string& title() const;
    void setTitle(const std::string& title);
    const std::string& message() const;
    void setMessage(const std::string& message);

    // Answers the new button's index.
    long addButton(const std::string& title, ButtonRole role);
    long numberOfButtons() const { return static_cast<long>(m_buttons.size()); }
    // "" past the buttons.
    std::string buttonTitleAtIndex(long index) const;
    // The first button with the role, -1 when none has it.
    long indexOfButtonWithRole(ButtonRole role) const;
    // Gives `index` the role and takes it from any other button (-1 only
    // takes it away).
    void moveRoleToButton(ButtonRole role, long index);
    void setButtonEnabled(long index, bool enabled);
    void setButtonHandler(std::function<void(long index)> handler) { m_buttonHandler = std::move(handler); }

    // The parts, for subclasses and screens that restyle them.
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UILabel>& messageLabel() const { return m_messageLabel; }
    std::shared_ptr<UIButton> buttonAtIndex(long index) const;

    // Where the panel goes in `area` (a window's bounds): centred, or along
    // the bottom edge.
    CGRect frameInArea(const CGRect& area) const;
    // The colour that dims the screen behind a dialog.
    static UIColor dimmingColor();

    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;

protected:
    bool isShownInWindow() const { return m_window != nullptr; }
    void showInOwnWindow();
    void dismissFromOwnWindow(long index, bool animated);
    virtual void dialogWillPresent() { }
    virtual void dialogDidPresent() { }
    virtual void dialogButtonClicked(long) { }
    virtual void dialogWillDismiss(long) { }
    virtual void dialogDidDismiss(long) { }

private:
    struct Button {
        std::shared_ptr<UIButton> view;
        ButtonRole role;
    };

    void styleButton(const Button& button);
    // Buttons in the order they appear, top to bottom (left to right in an
    // alert's row).
    std::vector<long> displayOrder() const;
    bool buttonsInRow() const;
    CGFloat width(CGSize area) const;
    CGFloat textHeight(CGFloat width) const;
    CGFloat buttonHeight() const;

    Style m_style;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_messageLabel;
    std::vector<Button> m_buttons;
    std::function<void(long index)> m_buttonHandler;
    // Laid out: the rounded groups drawn behind the content and the lines
    // between buttons.
    std::vector<CGRect> m_groups;
    std::vector<CGRect> m_separators;
    std::shared_ptr<DialogWindow> m_window;
    bool m_dismissing { false };
};
