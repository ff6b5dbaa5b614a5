#pragma once

#include "platform/ui/UIControl.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class JumboStatusView;

// A table row that is nothing but one state panel filling the row; its tap
// is the owner's retry.
class TableStatusViewCell : public UITableViewCell {
public:
    TableStatusViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
    TableStatusViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier, const void* target, UIControl::Action action);

    const std::shared_ptr<JumboStatusView>& jumboStatusView();
    void setDataState_withTip(long state, const std::optional<std::string>& tip);

    void layoutSubviews() override;
    void prepareForReuse() override;

private:
    std::shared_ptr<JumboStatusView> m_jumboStatusView;
};
