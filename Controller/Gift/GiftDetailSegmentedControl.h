#pragma once

#include "Controller/Gift/GiftDetailSegmentedControlDelegate.h"
#include "platform/ui/UIView.h"

#include <array>
#include <memory>
#include <string>

class UIButton;
class UILabel;

// The three tabs of the gift detail: the gift's content, how to use it,
// and the comments with their count beside the tab.
class GiftDetailSegmentedControl : public UIView {
public:
    static constexpr CGFloat kHeight = 41;

    static std::shared_ptr<GiftDetailSegmentedControl> loadFromXib();
    explicit GiftDetailSegmentedControl(const CGRect& frame);

    long selectedSegmentIndex() const { return m_selectedSegmentIndex; }
    // Recolours the titles; the delegate is not told.
    void setSelectedSegmentIndex(long index);
    void setTitle_forSegmentIndex(const std::string& title, long index);
    void buttonPressed(long tag);

    std::shared_ptr<GiftDetailSegmentedControlDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<GiftDetailSegmentedControlDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<UILabel>& commentCountLabel() const { return m_commentCountLabel; }
    const std::shared_ptr<UIButton>& button(long index) const { return m_buttons[static_cast<size_t>(index)]; }

private:
    void updateButtonTextColor();

    std::array<std::shared_ptr<UIButton>, 3> m_buttons;
    std::shared_ptr<UILabel> m_commentCountLabel;
    long m_selectedSegmentIndex = 0;
    std::weak_ptr<GiftDetailSegmentedControlDelegate> m_delegate;
};
