#pragma once

#include "Controller/Gift/GiftColumnControlDelegate.h"
#include "platform/ui/UIView.h"

#include <memory>

class UIButton;
class UIScrollView;

// The column bar of the gift centre: one picture button per column
// ({"name", "image", "image_s"}), the selected one disabled so that it
// shows its selected picture and ignores taps.
class GiftColumnControl : public UIView {
public:
    static constexpr long kItemTagBase = 2000;

    static std::shared_ptr<GiftColumnControl> loadFromXib(const CGRect& frame);
    explicit GiftColumnControl(const CGRect& frame);

    void setColumns(const Array& columns);
    void setSubscibedColumns_andAvailableColumns(const Array& subscribed, const Array& available);
    void selectItemAtIndex(long index);
    long selectIndex() const { return m_selectIndex; }
    bool line() const { return m_line; }
    void setLine(bool line) { m_line = line; }
    std::shared_ptr<GiftColumnControlDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<GiftColumnControlDelegate> delegate) { m_delegate = std::move(delegate); }
    UIButton* item(long index);

private:
    void rebuildItems();

    std::shared_ptr<UIScrollView> m_scrollView;
    Array m_subscribedColumns;
    Array m_availableColumns;
    long m_selectIndex = -1;
    bool m_line = false;
    std::weak_ptr<GiftColumnControlDelegate> m_delegate;
};
