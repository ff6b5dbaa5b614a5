#pragma once

#include "platform/ui/UIActionSheet.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The platform's action sheet with the tapped button's index handed to a
// block instead of a delegate; the block runs at most once (the cancel
// button included, with its index).
class WVTXActionSheet : public UIActionSheet, public UIActionSheetDelegate {
public:
    using HandleBlock = std::function<void(long buttonIndex)>;

    static std::shared_ptr<WVTXActionSheet> actionSheetWithTitle_cancelButtonTitle_destructiveButtonTitle_otherButtonTitles_HandleBlock(
        const std::string& title, const std::optional<std::string>& cancelButtonTitle, const std::optional<std::string>& destructiveButtonTitle,
        const std::optional<std::string>& otherButtonTitle, HandleBlock block);

    // Use the class method above: it makes the sheet its own delegate.
    WVTXActionSheet(const std::string& title, const std::optional<std::string>& cancelButtonTitle,
        const std::optional<std::string>& destructiveButtonTitle, const std::optional<std::string>& otherButtonTitle, HandleBlock block);

    const HandleBlock& handleBlock() const { return m_handleBlock; }
    void setHandleBlock(HandleBlock block) { m_handleBlock = std::move(block); }

    bool respondsToSelector(std::string_view selector) const override { return selector == "actionSheet_clickedButtonAtIndex"; }
    void actionSheet_clickedButtonAtIndex(UIActionSheet& sheet, long index) override;

private:
    HandleBlock m_handleBlock;
};
