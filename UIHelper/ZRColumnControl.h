#pragma once

#include "UIHelper/ZRColumnControlDataSource.h"
#include "UIHelper/ZRColumnControlDelegate.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"

#include <memory>

// A 35-point bar with a sideways-scrolling strip of column names from a
// data source, each name with its own selection colour. In state 1 the
// first name stays pinned at the left edge while the others scroll. Names
// are tagged 2000 + their index. The default constructor builds the bar as
// its interface file holds it (320 x 35: the list view with the strip and
// the bottom hairline).
class ZRColumnControl : public UIView {
public:
    enum State : int32_t {
        AllColumnsScroll = 0,
        FirstColumnPinned = 1,
    };

    ZRColumnControl();

    static std::shared_ptr<ZRColumnControl> loadFromXib();
    static std::shared_ptr<ZRColumnControl> loadFromXibWithStats(int32_t state);

    long selectIndex() const { return m_selectIndex; }
    long itemCount() const { return m_itemCount; }
    int32_t state() const { return m_state; }
    void setState(int32_t state) { m_state = state; }
    std::shared_ptr<ZRColumnControlDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ZRColumnControlDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<ZRColumnControlDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<ZRColumnControlDataSource> dataSource) { m_dataSource = std::move(dataSource); }

    const std::shared_ptr<UIScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<UIView>& listView() const { return m_listView; }
    const std::shared_ptr<UIImageView>& line() const { return m_line; }

    void reloadColumnData();
    void selectItemAtIndex(long index);
    void itemTap(UIView& sender);
    // The name's frame, widened by 50 points on each side.
    CGRect frameForItemAtIndex(long index);

private:
    void awakeFromNib();
    void createSubItems();
    UIView* itemAtIndex(long index);

    long m_selectIndex { -1 };
    long m_itemCount { 0 };
    int32_t m_state { AllColumnsScroll };
    std::weak_ptr<ZRColumnControlDelegate> m_delegate;
    std::weak_ptr<ZRColumnControlDataSource> m_dataSource;
    std::shared_ptr<UIView> m_listView;
    std::shared_ptr<UIScrollView> m_scrollView;
    std::shared_ptr<UIImageView> m_line;
};
