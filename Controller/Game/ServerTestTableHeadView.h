#pragma once

#include "platform/ui/UIView.h"

#include <memory>

class UILabel;

// The section header of the schedule lists: four labels whose texts and
// colours the list sets.
class ServerTestTableHeadView : public UIView {
public:
    explicit ServerTestTableHeadView(const CGRect& frame = CGRectMake(0, 0, 320, 34));

    const std::shared_ptr<UILabel>& firstLabel() const { return m_firstLabel; }
    const std::shared_ptr<UILabel>& secondLabel() const { return m_secondLabel; }
    const std::shared_ptr<UILabel>& thdLabel() const { return m_thdLabel; }
    const std::shared_ptr<UILabel>& fourthLabel() const { return m_fourthLabel; }

    void layoutSubviews() override;

private:
    std::shared_ptr<UILabel> m_firstLabel;
    std::shared_ptr<UILabel> m_secondLabel;
    std::shared_ptr<UILabel> m_thdLabel;
    std::shared_ptr<UILabel> m_fourthLabel;
};
