#pragma once

#include "platform/ui/CGGeometry.h"

#include <functional>
#include <memory>
#include <vector>

class ColumnControl;
class ModelBase;
class NewsColumnBarListener;
class UIView;

// The news screen's column bar, kept apart from the screen because the bar
// speaks of its columns as plain models while the screen works with the
// column records: the bar of column names under the navigation bar, telling
// its owner of every selection (with the bar's own list) and asking which
// columns are not offered.
class NewsColumnBar {
public:
    using Columns = std::vector<std::shared_ptr<ModelBase>>;
    using Selected = std::function<void(long index, const Columns& columns)>;
    using Disabled = std::function<bool(const ModelBase& column)>;

    NewsColumnBar(const CGRect& frame, Selected selected, Disabled disabled);
    ~NewsColumnBar();

    // A bar that tells the screen, while it lives, of every selection
    // (didSelectedItemAtIndex_inSubscribedColumns) and asks it which columns
    // are not offered (isItemDisable); with the screen gone none is.
    template<typename Screen>
    static std::unique_ptr<NewsColumnBar> forScreen(const CGRect& frame, const std::weak_ptr<Screen>& screen)
    {
        return std::make_unique<NewsColumnBar>(frame,
            [screen](long index, const Columns& columns) {
                if (auto owner = screen.lock())
                    owner->didSelectedItemAtIndex_inSubscribedColumns(index, columns);
            },
            [screen](const ModelBase& column) {
                auto owner = screen.lock();
                return !owner || owner->isItemDisable(column);
            });
    }

    const std::shared_ptr<ColumnControl>& control() const { return m_control; }
    std::shared_ptr<UIView> view() const;
    void setColumns(const Columns& columns);
    void selectItemAtIndex(long index);
    void setHidden(bool hidden);

private:
    std::shared_ptr<ColumnControl> m_control;
    std::shared_ptr<NewsColumnBarListener> m_listener;
};
