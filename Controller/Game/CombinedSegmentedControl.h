#pragma once

#include "Controller/Game/CombinedSegmentedControlDelegate.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A segmented control that draws itself: equal items in a thin border,
// each with a title and an optional smaller sub-title beside it. A tap
// shorter than a second selects the item under the finger.
class CombinedSegmentedControl : public UIControl {
public:
    // Each item: [title] or [title, sub-title].
    using Titles = std::vector<std::vector<std::string>>;

    explicit CombinedSegmentedControl(const CGRect& frame);

    std::shared_ptr<CombinedSegmentedControlDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CombinedSegmentedControlDelegate> delegate) { m_delegate = std::move(delegate); }
    const Titles& titles() const { return m_titles; }
    void setTitles(Titles titles);
    // State 0 normal, 4 selected.
    void setTextColor_forState(const UIColor& color, unsigned state);
    void setSubTextColor_forState(const UIColor& color, unsigned state);
    void setTextFont_subTextFont(const UIFont& textFont, const UIFont& subTextFont);
    void setBorderColor(const UIColor& color);
    long selectedIndex() const { return m_selectedIndex; }
    // Takes an index within the items, then always tells the delegate.
    void setSelectedIndex(long index);
    double itemWidth() const { return m_itemWidth; }

    CGRect rectForTextItemAtIndex_text_withItemWidth_inRect(long index, const std::string& text, double itemWidth, const CGRect& rect) const;
    CGRect rectForSeparatorLineAtIndex_withItemWidth_inRect(long index, double itemWidth, const CGRect& rect) const;

    void drawRect(const CGRect& rect) override;
    bool beginTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent* event) override;
    void endTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent* event) override;

private:
    UIColor colorFor(const std::map<unsigned, UIColor>& colors, unsigned state, const UIColor& fallback) const;
    void drawItem(long index, const CGRect& rect);

    std::map<unsigned, UIColor> m_textColors;
    std::map<unsigned, UIColor> m_subTextColors;
    long m_selectedIndex = 0;
    UIFont m_textFont;
    UIFont m_subTextFont;
    double m_itemWidth = 0;
    double m_touchDuration = 0;
    UIColor m_borderColor;
    std::weak_ptr<CombinedSegmentedControlDelegate> m_delegate;
    Titles m_titles;
};
