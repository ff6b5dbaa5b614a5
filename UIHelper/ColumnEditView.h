#pragma once

#include "UIHelper/CollectionView.h"
#include "UIHelper/ColumnEditViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"

#include <memory>

// The panel that slides down over the window to choose and order the
// subscribed columns: subscribed columns in a grid on top (the first one
// fixed), available columns in a grid below a heading. A tap moves a column
// to the other grid (or drops a subscribed one the delegate reports as no
// longer offered); a long press and drag reorders the subscribed ones. It
// works on copies of the lists and gives them back only when something
// changed. The default constructor builds the panel as its interface file
// holds it.
class ColumnEditView : public UIView, public CollectionViewDataSource, public CollectionViewDelegate {
public:
    static constexpr long kColumns = 4;

    ColumnEditView();

    std::shared_ptr<ColumnEditViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ColumnEditViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const ColumnItems& selectedData() const { return m_selectedData; }
    const ColumnItems& unSelectedData() const { return m_unSelectedData; }
    bool subscribedColumnChanged() const { return m_subscribedColumnChanged; }

    const std::shared_ptr<CollectionView>& subscribedView() const { return m_subscribedView; }
    const std::shared_ptr<CollectionView>& unSubscribedView() const { return m_unSubscribedView; }
    const std::shared_ptr<UIView>& headerView() const { return m_headerView; }
    const std::shared_ptr<UIView>& editView() const { return m_editView; }
    const std::shared_ptr<UIView>& maskView() const { return m_maskView; }
    const std::shared_ptr<UIScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<UIButton>& finishButton() const { return m_finishButton; }

    void setSubscibedColumns_andAvailableColumns(const ColumnItems& subscribed, const ColumnItems& available);
    void showWithAnimation();
    void closeWithAnimation();
    void endEditBtnTap();

    long numberOfColumnInCollectionView(CollectionView& grid) override;
    long numberOfItemInCollectionView(CollectionView& grid) override;
    std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndex(CollectionView& grid, long index) override;
    bool collectionView_canMoveItemAtIndex(CollectionView& grid, long index) override;
    void collectionView_moveItemFromIndex_toIndex(CollectionView& grid, long from, long to) override;
    void collectionView_didTapItemAtIndex(CollectionView& grid, long index) override;

private:
    void awakeFromNib();
    void commoninit();
    void wireGrids();
    void placeBelowSubscribedGrid();
    void adjustSubViewOrigin();
    void moveItem(CollectionView& from, ColumnItems& fromList, long index, CollectionView& to, ColumnItems& toList, long toIndex);

    ColumnItems m_selectedData;
    ColumnItems m_unSelectedData;
    bool m_subscribedColumnChanged { false };
    std::weak_ptr<ColumnEditViewDelegate> m_delegate;
    std::shared_ptr<CollectionView> m_subscribedView;
    std::shared_ptr<CollectionView> m_unSubscribedView;
    std::shared_ptr<UIView> m_headerView;
    std::shared_ptr<UIView> m_editView;
    std::shared_ptr<UIView> m_maskView;
    std::shared_ptr<UIScrollView> m_scrollView;
    std::shared_ptr<UIButton> m_finishButton;
};
