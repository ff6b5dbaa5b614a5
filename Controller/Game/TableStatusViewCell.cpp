/*
 * Wraps a single status panel as a table row and passes states and taps through to it. The panel
 * is created on first access, which the constructor makes, and is resized with the row. Reuse
 * clears its state but leaves the tap action from construction in place.
 */
#include "Controller/Game/TableStatusViewCell.h"

#include "Controller/Game/JumboStatusView.h"

TableStatusViewCell::TableStatusViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    auto& panel = jumboStatusView();
    panel->setBackgroundColor(backgroundColor());
    panel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    contentView()->addSubview(panel);
}

TableStatusViewCell::TableStatusViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier, const void* target,
    UIControl::Action action)
    : TableStatusViewCell(style, reuseIdentifier)
{
    // The delegated constructor has already built and added the panel, so only the action is left
    // to attach.
    jumboStatusView()->addTarget_action_forControlEvents(target, std::move(action), UIControlEventTouchUpInside);
}

const std::shared_ptr<JumboStatusView>& TableStatusViewCell::jumboStatusView()
{
    if (!m_jumboStatusView)
        m_jumboStatusView = std::make_shared<JumboStatusView>();
    return m_jumboStatusView;
}

void TableStatusViewCell::setDataState_withTip(long state, const std::optional<std::string>& tip)
{
    jumboStatusView()->setViewState_withTip(state, tip);
}

void TableStatusViewCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    // Uses the bounds of the whole row, not those of the content view.
    jumboStatusView()->setFrame(bounds());
}

void TableStatusViewCell::prepareForReuse()
{
    UITableViewCell::prepareForReuse();
    // Clears the old state and tip, so a reused row doesn't show them before its next
    // setDataState_withTip.
    jumboStatusView()->setViewState_withTip(JumboStatusView::kNone, std::nullopt);
}
