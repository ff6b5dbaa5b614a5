/*
 * Declares the table row for one followed anchor. The owner sets the unfollow handler and then
 * loads a LiveDetail into the row, and the handler type passes that kind of model back, so the
 * owner needs no row index to know whom to unfollow.
 */
#pragma once

#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>
#include <string>

// Forward declarations are enough here, because the header holds these types only through
// shared_ptr; code that reaches into them needs their full headers.
class LiveDetail;
class UIButton;
class UIImageView;
class UILabel;

// A followed anchor: portrait, name and number, a live mark while the
// anchor is live, and in edit mode the button that unfollows after asking.
class LiveSubscribeCell : public UITableViewCell {
public:
    using CancelHandler = std::function<void(const std::shared_ptr<LiveDetail>& anchor)>;

    static constexpr const char* kReuseIdentifier = "liveSubscribeCell";
    static constexpr CGFloat kRowHeight = 75;

    LiveSubscribeCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    void loadLiveDetail(const std::shared_ptr<LiveDetail>& anchor);
    // Replaces the handler set before, so a reused row can be pointed at its present owner.
    void setCancleHandler(CancelHandler handler) { m_cancleHandler = std::move(handler); }
    void setEditing_animated(bool editing, bool animated) override;
    void cancelSubscribeMaster();

    const std::shared_ptr<UIImageView>& masterPortrait() const { return m_masterPortrait; }
    const std::shared_ptr<UILabel>& masterName() const { return m_masterName; }
    const std::shared_ptr<UILabel>& masterNum() const { return m_masterNum; }
    const std::shared_ptr<UIImageView>& liveIcon() const { return m_liveIcon; }
    const std::shared_ptr<UILabel>& liveLabel() const { return m_liveLabel; }
    const std::shared_ptr<UIButton>& cancelBtn() const { return m_cancelBtn; }

private:
    std::shared_ptr<UIImageView> m_masterPortrait;
    std::shared_ptr<UILabel> m_masterName;
    std::shared_ptr<UILabel> m_masterNum;
    std::shared_ptr<UIImageView> m_liveIcon;
    std::shared_ptr<UILabel> m_liveLabel;
    std::shared_ptr<UIButton> m_cancelBtn;
    CancelHandler m_cancleHandler;
    // Shared with the list that supplied it, not owned by the row alone.
    std::shared_ptr<LiveDetail> m_liveDetail;
};
