#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

#include <any>
#include <memory>

// The base of the item views of grid rows: a view whose whole area is one
// invisible button, behind its other subviews, that calls handleTap. Item
// classes build their content in their constructors (as their interface
// files would) and fill in the data and editing hooks.
class GridViewCell : public UIView {
public:
    explicit GridViewCell(const CGRect& frame = CGRectZero);

    const std::shared_ptr<UIButton>& btn() const { return m_btn; }

    // Puts the tap button back when it is missing.
    void addBtnTouchEvent();
    // Off removes the tap button.
    void setTapEnable(bool enabled);
    void setSelectBgImage(const std::shared_ptr<UIImage>& image);

    virtual void handleTap(UIView& sender);
    // A data item of the owner's list (the owner's own type inside).
    virtual void setData(const std::any& data);
    virtual void setEditing_animated(bool editing, bool animated);
    // The row that holds the view is being reused.
    virtual void prepareForReuse();

private:
    void awakeFromNib();

    std::shared_ptr<UIButton> m_btn;
};
