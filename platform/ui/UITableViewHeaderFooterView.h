#pragma once

#include "platform/ui/UIView.h"

#include <memory>
#include <string>

class UILabel;

// A section header or footer. The table makes one for a section title
// (plain: light grey bar, the title 15 points from the left; grouped: grey
// small text at the bottom of the gap) and reuses it by reuseIdentifier;
// delegates may dequeue their own.
class UITableViewHeaderFooterView : public UIView {
public:
    UITableViewHeaderFooterView();
    explicit UITableViewHeaderFooterView(const std::string& reuseIdentifier);

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    virtual void prepareForReuse() { }

    const std::shared_ptr<UIView>& contentView() const { return m_contentView; }
    std::shared_ptr<UILabel> textLabel();

    // Set by the table: the look of its style.
    void setGroupedLook(bool grouped);

    void layoutSubviews() override;

private:
    std::string m_reuseIdentifier;
    std::shared_ptr<UIView> m_contentView;
    std::shared_ptr<UILabel> m_textLabel;
    bool m_grouped { false };
};
