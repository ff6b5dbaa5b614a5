/*
 * Fills a row with item views, matching data to the content view's subviews by position. Both
 * public entry points lead to showItems, which reuses a view where one exists and makes one
 * otherwise; prepareForReuse hides the views between two uses.
 */
#include "UIHelper/GridViewRow.h"

#include "UIHelper/GridViewCell.h"

GridViewRow::GridViewRow(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

void GridViewRow::showRowCellWithData_handleCell(const std::vector<std::any>& data, const HandleCell& handleCell)
{
    // The maker is looked up when a view is needed, and a missing one gives null, which showItems
    // skips.
    showItems(data, [this](long) -> std::shared_ptr<UIView> { return m_createCellView ? m_createCellView() : nullptr; }, handleCell);
}

void GridViewRow::setRowData_withCell(const std::vector<std::any>& data, const MakeCell& makeCell)
{
    showItems(data, makeCell, {});
}

void GridViewRow::showItems(const std::vector<std::any>& data, const MakeCell& makeCell, const HandleCell& handleCell)
{
    UIView& content = *contentView();
    for (size_t i = 0; i < data.size(); ++i) {
        auto index = static_cast<long>(i);
        std::shared_ptr<UIView> view;
        if (content.subviews().size() > i) {
            view = content.subviews()[i];
            view->setHidden(false);
        } else {
            view = makeCell ? makeCell(index) : nullptr;
            if (!view)
                continue;
            content.addSubview(view);
        }
        // Runs before setData, so a view is positioned and wired by the time it gets its data.
        if (handleCell)
            handleCell(*view, index);
        if (auto* cell = dynamic_cast<GridViewCell*>(view.get()))
            cell->setData(data[i]);
    }
}

void GridViewRow::setEditing_animated(bool editing, bool animated)
{
    for (const auto& subview : contentView()->subviews()) {
        if (auto* cell = dynamic_cast<GridViewCell*>(subview.get()))
            cell->setEditing_animated(editing, animated);
    }
}

void GridViewRow::prepareForReuse()
{
    UITableViewCell::prepareForReuse();
    m_createCellView = nullptr;
    for (const auto& subview : contentView()->subviews()) {
        if (auto* cell = dynamic_cast<GridViewCell*>(subview.get())) {
            // showItems unhides just the views it fills: a row with 3 views reused for 2 items
            // leaves the third hidden.
            cell->setHidden(true);
            cell->prepareForReuse();
        }
    }
}
