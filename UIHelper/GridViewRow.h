#pragma once

#include "platform/ui/UITableViewCell.h"

#include <any>
#include <functional>
#include <memory>
#include <vector>

// A table row that shows two or three item views side by side: it makes
// its item views once (through createCellView) and shows each new list of
// data items in them, hiding the ones a shorter list does not use.
class GridViewRow : public UITableViewCell {
public:
    using CreateCellView = std::function<std::shared_ptr<UIView>()>;
    using HandleCell = std::function<void(UIView& view, long index)>;
    using MakeCell = std::function<std::shared_ptr<UIView>(long index)>;

    GridViewRow(UITableViewCellStyle style, const std::string& reuseIdentifier);

    // Cleared on reuse: the owner sets it on every use of the row.
    const CreateCellView& createCellView() const { return m_createCellView; }
    void setCreateCellView(CreateCellView create) { m_createCellView = std::move(create); }

    // Item view i shows data item i; the block positions and wires each one.
    void showRowCellWithData_handleCell(const std::vector<std::any>& data, const HandleCell& handleCell);
    // The same, new item views made by `makeCell` for their index.
    void setRowData_withCell(const std::vector<std::any>& data, const MakeCell& makeCell);

    // Passed on to the item views; the row does not enter editing itself.
    void setEditing_animated(bool editing, bool animated) override;
    void prepareForReuse() override;

private:
    void showItems(const std::vector<std::any>& data, const MakeCell& makeCell, const HandleCell& handleCell);

    CreateCellView m_createCellView;
};
