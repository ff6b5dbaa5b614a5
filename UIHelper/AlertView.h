#pragma once

#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImageView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The app's two-button confirmation dialog: a system alert view with the
// app's look (background, separator, button images and colours chosen by
// the view type) that hands the tapped button to a block instead of a
// delegate. The block runs once: at the tap, or after the alert has gone
// when handleWhenDismissed is set.
class AlertView : public UIAlertView, public UIAlertViewDelegate {
public:
    enum ViewType : int32_t {
        Normal = 0,
        Update = 1,
        Delete = 2,
    };
    using HandleBlock = std::function<void(AlertView& alert, long buttonIndex)>;

    // The alert is its own delegate; no title (or "") becomes "提示".
    static std::shared_ptr<AlertView> create(const std::string& title, const std::string& message,
        const std::optional<std::string>& cancelButtonTitle, const std::optional<std::string>& otherButtonTitle);
    // The platform's form: `delegate` gets the calls and the block is not
    // used; the look applies all the same.
    static std::shared_ptr<AlertView> create(const std::string& title, const std::string& message,
        const std::shared_ptr<UIAlertViewDelegate>& delegate, const std::optional<std::string>& cancelButtonTitle,
        const std::optional<std::string>& otherButtonTitle);

    AlertView(const std::string& title, const std::string& message, const std::shared_ptr<UIAlertViewDelegate>& delegate,
        const std::optional<std::string>& cancelButtonTitle, const std::optional<std::string>& otherButtonTitle);

    int32_t viewType() const { return m_viewType; }
    void setViewType(int32_t type);
    const HandleBlock& handleBlock() const { return m_handleBlock; }
    void setHandleBlock(HandleBlock block) { m_handleBlock = std::move(block); }
    bool handleWhenDismissed() const { return m_handleWhenDismissed; }
    void setHandleWhenDismissed(bool whenDismissed) { m_handleWhenDismissed = whenDismissed; }

    const std::shared_ptr<UIImageView>& backgroundImageView() const { return m_background; }
    const std::shared_ptr<UIImageView>& separatorImageView() const { return m_separator; }

    bool respondsToSelector(std::string_view selector) const override;
    void alertView_clickedButtonAtIndex(UIAlertView& alert, long index) override;
    void alertView_didDismissWithButtonIndex(UIAlertView& alert, long index) override;

    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;

private:
    bool hasTitle() const { return !title().empty(); }
    void applyLook();
    void styleLabels();
    void styleButtons();
    void placeButtons();

    int32_t m_viewType { Normal };
    HandleBlock m_handleBlock;
    bool m_handleWhenDismissed { false };
    std::shared_ptr<UIImageView> m_background;
    std::shared_ptr<UIImageView> m_separator;
};
