/*
 * Joins a ColumnControl to two plain callbacks. The control speaks to a listener, which hands
 * selections and availability questions to the functions given at construction; the bar's own
 * methods forward to the control.
 */
#include "Controller/News/NewsColumnBar.h"

#include "UIHelper/ColumnControl.h"

// Hears the bar for the owner's callbacks.
class NewsColumnBarListener : public ColumnControlDelegate {
public:
    NewsColumnBarListener(NewsColumnBar::Selected selected, NewsColumnBar::Disabled disabled)
        : m_selected(std::move(selected))
        , m_disabled(std::move(disabled))
    {
    }

    // These names must match the callbacks overridden below; another override needs its name added
    // here.
    bool respondsToSelector(std::string_view selector) const override
    {
        return selector == "didSelectedItemAtIndex_inSubscribedColumns" || selector == "isItemDisable";
    }

    void didSelectedItemAtIndex_inSubscribedColumns(long index, const ColumnItems& columns) override
    {
        if (m_selected)
            m_selected(index, columns);
    }

    // Without a callback no column is disabled.
    bool isItemDisable(const ModelBase& column) override { return m_disabled && m_disabled(column); }

private:
    NewsColumnBar::Selected m_selected;
    NewsColumnBar::Disabled m_disabled;
};

NewsColumnBar::NewsColumnBar(const CGRect& frame, Selected selected, Disabled disabled)
    : m_control(std::make_shared<ColumnControl>())
    , m_listener(std::make_shared<NewsColumnBarListener>(std::move(selected), std::move(disabled)))
{
    m_control->setFrame(frame);
    // The bar also keeps the listener as a member, so it lives at least as long as the bar.
    m_control->setDelegate(m_listener);
}

NewsColumnBar::~NewsColumnBar() = default;

std::shared_ptr<UIView> NewsColumnBar::view() const
{
    return m_control;
}

void NewsColumnBar::setColumns(const Columns& columns)
{
    // The list of available columns is always passed empty.
    m_control->setSubscibedColumns_andAvailableColumns(columns, {});
}

void NewsColumnBar::selectItemAtIndex(long index)
{
    m_control->selectItemAtIndex(index);
}

void NewsColumnBar::setHidden(bool hidden)
{
    m_control->setHidden(hidden);
}
