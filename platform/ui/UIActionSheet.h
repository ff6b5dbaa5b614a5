#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/SystemDialogView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIActionSheet;

// Optional hooks; held weakly.
class UIActionSheetDelegate : public virtual NSObjectProtocol {
public:
    virtual void actionSheet_clickedButtonAtIndex(UIActionSheet&, long) { }
    // The system cancelling a sheet; nothing here does.
    virtual void actionSheetCancel(UIActionSheet&) { }
    virtual void willPresentActionSheet(UIActionSheet&) { }
    virtual void didPresentActionSheet(UIActionSheet&) { }
    virtual void actionSheet_willDismissWithButtonIndex(UIActionSheet&, long) { }
    virtual void actionSheet_didDismissWithButtonIndex(UIActionSheet&, long) { }
};

// The action sheet: a title and a list of buttons along the bottom of the
// screen, in a window of its own above the application. Indexes: the
// destructive button first (when given), the other buttons in order, the
// cancel button last. See SystemDialogView for the look and the order of the
// delegate's calls.
class UIActionSheet : public SystemDialogView {
public:
    UIActionSheet(const std::string& title, const std::shared_ptr<UIActionSheetDelegate>& delegate,
        const std::optional<std::string>& cancelButtonTitle, const std::optional<std::string>& destructiveButtonTitle,
        const std::vector<std::string>& otherButtonTitles);

    std::shared_ptr<UIActionSheetDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<UIActionSheetDelegate>& delegate) { m_delegate = delegate; }

    long addButtonWithTitle(const std::string& title);
    long cancelButtonIndex() const { return indexOfButtonWithRole(ButtonRole::Cancel); }
    void setCancelButtonIndex(long index);
    long destructiveButtonIndex() const { return indexOfButtonWithRole(ButtonRole::Destructive); }
    void setDestructiveButtonIndex(long index);
    // -1 without other buttons.
    long firstOtherButtonIndex() const;

    bool isVisible() const { return isShownInWindow(); }
    // The sheet covers the whole screen whatever view it is shown in.
    void showInView(UIView* view);
    void dismissWithClickedButtonIndex_animated(long index, bool animated);

protected:
    void dialogWillPresent() override;
    void dialogDidPresent() override;
    void dialogButtonClicked(long index) override;
    void dialogWillDismiss(long index) override;
    void dialogDidDismiss(long index) override;

private:
    std::weak_ptr<UIActionSheetDelegate> m_delegate;
};
