#pragma once

#include "Controller/Game/ServerColumnControlDelegate.h"
#include "platform/ui/UIView.h"

#include <memory>

class UIButton;
class UIScrollView;

// A strip of tabs in a scroll view, one button per tab (tagged 2000 plus
// its place); the selected tab is the disabled one. Selecting re-enables
// the old tab, disables the new one, scrolls it into view and tells the
// delegate every time, also for the tab already selected. Subclasses make
// the buttons and may animate a selection.
class GameTabStrip : public UIView {
public:
    static constexpr long kTagBase = 2000;

    explicit GameTabStrip(const CGRect& frame);

    std::shared_ptr<ServerColumnControlDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ServerColumnControlDelegate> delegate) { m_delegate = std::move(delegate); }
    // -1 until the first selection.
    long selectIndex() const { return m_selectIndex; }
    const Array& subscribedColumns() const { return m_subscribedColumns; }
    const Array& availableColumns() const { return m_availableColumns; }
    const std::shared_ptr<UIScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<UIView>& listView() const { return m_listView; }

    // Both lists become `columns`.
    void setColumns(const Array& columns);
    void setSubscibedColumns_andAvailableColumns(const Array& subscribed, const Array& available);
    void subscribedItemChanged_withAvailableColumns(const Array& subscribed, const Array& available);
    void selectItemAtIndex(long index);
    void itemTap(UIButton& button);
    // The tab's frame widened by 50 points on each side.
    CGRect frameForItemAtIndex(long index) const;
    bool isItemDisable(const Value& column);
    void editFinished();
    // The list view takes 320 points, whatever is asked.
    void setConfirmButtonHidden(bool hidden);
    UIButton* tabAtIndex(long index) const;

protected:
    // Makes the tab button of a column at `x`; answers its width.
    virtual CGFloat addTab(const Value& column, long index, CGFloat x) = 0;
    virtual CGFloat contentHeight() const = 0;
    // Around a selection: the old tab loses its look, the new one takes it.
    virtual void tabDeselected(UIButton&, bool /*changed*/) { }
    virtual void tabSelected(UIButton&) { }
    // The target of every tab.
    void wireTab(UIButton& button, long index);

private:
    void createSubItems();

    std::shared_ptr<UIScrollView> m_scrollView;
    std::shared_ptr<UIView> m_listView;
    Array m_subscribedColumns;
    Array m_availableColumns;
    long m_selectIndex = -1;
    std::weak_ptr<ServerColumnControlDelegate> m_delegate;
};
