#pragma once

#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The narrow strip of section index letters at the right edge of a list:
// a finger dragged along it shows the letter under it in a large square tip
// and calls the selection block whenever it reaches another letter. The
// labels fill the strip from top to bottom; the tip stands out to the left,
// in the middle of the screen.
class IndexView : public UIView {
public:
    static constexpr long kLabelTagBase = 10000;
    using SectionSelection = std::function<void(long index)>;

    explicit IndexView(const CGRect& frame);

    // A list equal to the current one changes nothing.
    void setIndexWithArray(const std::vector<std::string>& titles);
    const std::vector<std::string>& indexItemArray() const { return m_indexItemArray; }

    const SectionSelection& selectSectionAtIndex() const { return m_selectSectionAtIndex; }
    void setSelectSectionAtIndex(SectionSelection selection) { m_selectSectionAtIndex = std::move(selection); }

    long itemHeight() const { return m_itemHeight; }
    float margin() const { return m_margin; }
    long selectedItemIndex() const { return m_selectedItemIndex; }
    const std::shared_ptr<UIView>& itemContainerView() const { return m_itemContainerView; }
    const std::shared_ptr<UILabel>& selectedItemTipView() const { return m_selectedItemTipView; }
    UILabel* labelAtIndex(long index) const;

    void layoutSubviews() override;
    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesMoved_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent* event) override;

    // A point in the container's coordinates.
    void handleTouchedAtPoint(CGPoint point);

private:
    void loadItemViews();
    void showItemViews();
    CGRect frameForItemAtPosition(long position) const;
    void trackTouches(const UITouchSet& touches);
    void showTip();
    void endTouch();
    void deselectLabel();

    long m_itemHeight { 0 };
    float m_margin { 0 };
    long m_selectedItemIndex { -1 };
    SectionSelection m_selectSectionAtIndex;
    std::shared_ptr<UIView> m_itemContainerView;
    std::shared_ptr<UILabel> m_selectedItemTipView;
    std::vector<std::string> m_indexItemArray;
    std::vector<std::shared_ptr<UILabel>> m_itemViewArray;
};
