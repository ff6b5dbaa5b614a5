#pragma once

#include "Controller/Game/ClassifySelectViewDelegate.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <optional>
#include <vector>

class ClassifyTitleView;
class UIButton;
class UIScrollView;

// A drop-down filter panel of game lists: a row of word buttons per
// filter section, one selected in each. Closed it is a 30-point strip
// showing every section's choice on one line; open it shows the rows.
// Every choice is reported. The owner opens and closes it.
class ClassifySelectView : public UIView {
public:
    static constexpr CGFloat kClosedHeight = 30;
    static constexpr long kMaximumIndex = 99;

    // At the top left, the screen's width, closed.
    ClassifySelectView();
    // Keeps the origin; always the screen's width and closed.
    explicit ClassifySelectView(const CGRect& frame);

    std::shared_ptr<ClassifySelectViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ClassifySelectViewDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<ClassifySelectViewShowDelegate> sDelegate() const { return m_sDelegate.lock(); }
    void setSDelegate(std::weak_ptr<ClassifySelectViewShowDelegate> delegate) { m_sDelegate = std::move(delegate); }

    bool isShow() const { return m_isShow; }
    CGFloat rowHeight() const { return m_rowHeight; }
    const UIColor& selectColor() const { return m_selectColor; }
    const std::optional<Array>& selectArray() const { return m_selectArray; }
    // A different, non-empty list replaces the selection and rebuilds.
    void setSelectArray(const Array& selection);
    long section() const { return m_section; }
    const std::vector<std::vector<std::shared_ptr<UIButton>>>& buttonArray() const { return m_buttonArray; }
    const std::shared_ptr<ClassifyTitleView>& titleView() const { return m_titleView; }

    void reloadData();
    void show();
    void hide();
    // A row button was chosen.
    void chooseButton(UIButton& button, long section, long row);

    void drawRect(const CGRect& rect) override;

private:
    void scrollIntoView(UIButton& button, UIScrollView& row);
    void rebuildTitle();
    long selectedRow(size_t section) const;

    std::weak_ptr<ClassifySelectViewDelegate> m_delegate;
    std::weak_ptr<ClassifySelectViewShowDelegate> m_sDelegate;
    bool m_isShow = false;
    CGFloat m_rowHeight = 38;
    UIColor m_selectColor;
    std::optional<Array> m_selectArray;
    long m_section = 0;
    std::vector<std::vector<std::shared_ptr<UIButton>>> m_buttonArray;
    std::vector<std::shared_ptr<UIScrollView>> m_rows;
    std::shared_ptr<UIView> m_selectBackgroundView;
    std::shared_ptr<ClassifyTitleView> m_titleView;
};
