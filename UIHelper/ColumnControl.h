#pragma once

#include "UIHelper/ColumnControlDelegate.h"
#include "UIHelper/ColumnEditView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"

#include <memory>

// The 35-point column bar under the navigation bar of the channel screens:
// a sideways strip of the subscribed columns' names (the selected one in
// orange, marked ones over a badge) and an edit button that opens the
// column editor over the window. It stores nothing: the screen hands it the
// lists, hears selections and saves the lists the editor gives back. Names
// are tagged 2000 + their index. The default constructor builds the bar as
// its interface file holds it.
class ColumnControl : public UIView, public ColumnEditViewDelegate {
public:
    ColumnControl();

    const ColumnItems& subscribedColumnArray() const { return m_subscribedColumnArray; }
    const ColumnItems& availableColumnArray() const { return m_availableColumnArray; }
    long selectIndex() const { return m_selectIndex; }
    std::shared_ptr<ColumnControlDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ColumnControlDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::shared_ptr<UIScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<UIButton>& confirmBtn() const { return m_confirmBtn; }
    const std::shared_ptr<UIView>& listView() const { return m_listView; }
    const std::shared_ptr<UIImageView>& rightMarkImageVIew() const { return m_rightMarkImageVIew; }
    const std::shared_ptr<UIImageView>& line() const { return m_line; }
    // The editor while it is open.
    std::shared_ptr<ColumnEditView> openEditor() const { return m_editor.lock(); }

    void setConfirmButtonHidden(bool hidden);
    void setSubscibedColumns_andAvailableColumns(const ColumnItems& subscribed, const ColumnItems& available);
    void selectItemAtIndex(long index);
    void itemTap(UIView& sender);
    CGRect frameForItemAtIndex(long index);
    void confirmBtnTap();

    void subscribedItemChanged_withAvailableColumns(const ColumnItems& subscribed, const ColumnItems& available) override;
    bool isItemDisable(const ModelBase& column) override;
    void editFinished() override;

private:
    void awakeFromNib();
    void createSubItems();
    UIView* labelAtIndex(long index) const;
    bool delegateAnswers(std::string_view selector) const;

    ColumnItems m_subscribedColumnArray;
    ColumnItems m_availableColumnArray;
    long m_selectIndex { -1 };
    std::weak_ptr<ColumnControlDelegate> m_delegate;
    std::shared_ptr<UIScrollView> m_scrollView;
    std::shared_ptr<UIButton> m_confirmBtn;
    std::shared_ptr<UIView> m_listView;
    std::shared_ptr<UIImageView> m_rightMarkImageVIew;
    std::shared_ptr<UIImageView> m_line;
    std::weak_ptr<ColumnEditView> m_editor;
};
