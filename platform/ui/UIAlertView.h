#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/SystemDialogView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIAlertView;

// Optional hooks; held weakly.
class UIAlertViewDelegate : public virtual NSObjectProtocol {
public:
    virtual void alertView_clickedButtonAtIndex(UIAlertView&, long) { }
    virtual void willPresentAlertView(UIAlertView&) { }
    virtual void didPresentAlertView(UIAlertView&) { }
    virtual void alertView_willDismissWithButtonIndex(UIAlertView&, long) { }
    virtual void alertView_didDismissWithButtonIndex(UIAlertView&, long) { }
};

// The alert dialog: a title, a message, a cancel button (index 0 when
// given) and other buttons in order, shown above the application in a
// window of its own; see SystemDialogView for the look and the order of the
// delegate's calls. dismissWithClickedButtonIndex dismisses as a tap would,
// without the clicked call.
class UIAlertView : public SystemDialogView {
public:
    UIAlertView(const std::string& title, const std::string& message, const std::shared_ptr<UIAlertViewDelegate>& delegate,
        const std::optional<std::string>& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);

    std::shared_ptr<UIAlertViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<UIAlertViewDelegate>& delegate) { m_delegate = delegate; }

    long addButtonWithTitle(const std::string& title);
    long cancelButtonIndex() const { return indexOfButtonWithRole(ButtonRole::Cancel); }
    void setCancelButtonIndex(long index);
    // -1 without other buttons.
    long firstOtherButtonIndex() const;

    bool isVisible() const { return isShownInWindow(); }
    void show();
    void dismissWithClickedButtonIndex_animated(long index, bool animated);

protected:
    void dialogWillPresent() override;
    void dialogDidPresent() override;
    void dialogButtonClicked(long index) override;
    void dialogWillDismiss(long index) override;
    void dialogDidDismiss(long index) override;

private:
    std::weak_ptr<UIAlertViewDelegate> m_delegate;
};
