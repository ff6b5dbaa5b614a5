#pragma once

#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <optional>

// A row of equal-width text segments, in a bordered look (a framed row
// whose selected segment is filled with the tint colour) or a borderless
// one (plain titles over a thin bottom line, the selected title bigger).
// Segment i is a button tagged 10000 + i; the selected one is disabled, so
// tapping it again does nothing.
//
// Set the frame, the look and the colours first, then the titles, then the
// selected index: segments are placed once, from the size at that time.
class CustomSegmentedControl : public UIView {
public:
    static constexpr long kSegmentTagBase = 10000;

    explicit CustomSegmentedControl(const CGRect& frame);

    bool noBorder() const { return m_noBorder; }
    void setNoBorder(bool noBorder) { m_noBorder = noBorder; }
    std::shared_ptr<CustomSegmentedControlDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CustomSegmentedControlDelegate> delegate) { m_delegate = std::move(delegate); }
    long selectedSegmentIndex() const { return m_selectedSegmentIndex; }
    void setSelectedSegmentIndex(long index);
    // The frame colour of the bordered look; the tint colour when unset.
    const std::optional<UIColor>& borderColor() const { return m_borderColor; }
    void setBorderColor(const std::optional<UIColor>& color) { m_borderColor = color; }
    // The selected fill and the segment borders; "#ffe442" by default.
    UIColor tintColor() const { return m_segmentTint; }
    void setTintColor(const UIColor& color);
    const UIColor& titleSelectedColor() const { return m_titleSelectedColor; }
    void setTitleSelectedColor(const UIColor& color) { m_titleSelectedColor = color; }
    const UIColor& titleNormalColor() const { return m_titleNormalColor; }
    void setTitleNormalColor(const UIColor& color) { m_titleNormalColor = color; }
    unsigned long numberOfSegments() const { return subviews().size(); }

    // Entries that are not strings leave their place empty. Round corners
    // and a border width of 1 for the short form.
    void setSegmentedItemTitles(const Array& titles);
    void setSegmentedItemTitles_withRoundCorner_borderWidth(const Array& titles, bool roundCorner, CGFloat borderWidth);

    std::shared_ptr<UIButton> segmentAtIndex(long index);

private:
    void itemTap(UIButton& button);
    std::shared_ptr<UIButton> makeOrReuseSegment(long index);

    bool m_noBorder { false };
    std::weak_ptr<CustomSegmentedControlDelegate> m_delegate;
    long m_selectedSegmentIndex { -1 };
    std::optional<UIColor> m_borderColor;
    UIColor m_segmentTint;
    UIColor m_titleSelectedColor { UIColor::whiteColor() };
    UIColor m_titleNormalColor { UIColor::blackColor() };
};
