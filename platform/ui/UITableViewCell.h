#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <string>

class UIButton;
class UIImageView;
class UILabel;
class UITableView;

enum class UITableViewCellStyle : long {
    Default,
    Value1,
    Value2,
    Subtitle,
};

enum class UITableViewCellSelectionStyle : long {
    None,
    Blue,
    Gray,
    Default,
};

enum class UITableViewCellAccessoryType : long {
    None,
    DisclosureIndicator,
    DetailDisclosureButton,
    Checkmark,
    DetailButton,
};

enum class UITableViewCellEditingStyle : long {
    None,
    Delete,
    Insert,
};

enum class UITableViewCellSeparatorStyle : long {
    None,
    SingleLine,
    SingleLineEtched,
};

// One row of a table. Subclasses put their views into contentView, which
// the cell lays out between the editing control (left, in editing mode)
// and the accessory (right).
//
// Styles place the built-in views, created when first asked for: the image
// 15 points from the left, centred vertically (a picture taller than the row
// made as high as the row, its shape kept), with the text 15 points after
// it;
// - Default: textLabel (17 points) over the whole height; no detail label;
// - Value1: textLabel on the left, detailTextLabel (17 points, grey) on the
//   right;
// - Value2: textLabel (15 points, tint colour) right-aligned in a column of
//   91 points, detailTextLabel (15 points) after it;
// - Subtitle: textLabel (17 points) over detailTextLabel (12 points), the
//   pair centred vertically.
// Accessories are drawn 15 points from the right edge: a grey chevron for
// the disclosure indicator, a check in the tint colour for the checkmark;
// an accessoryView takes their place. The separator is a line of one pixel
// along the bottom, inset by separatorInset (15 points from the left unless
// set), in the table's separator colour.
//
// Selection and highlight show selectedBackgroundView (light grey unless
// set; never with selection style None) and highlight the labels and image
// views of the content. A table reuses cells by reuseIdentifier and calls
// prepareForReuse before it hands one out again.
class UITableViewCell : public UIView {
public:
    static constexpr CGFloat kMargin = 15;
    static constexpr CGFloat kEditingIndent = 38;

    UITableViewCell();
    explicit UITableViewCell(const CGRect& frame);
    UITableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~UITableViewCell() override;

    UITableViewCellStyle style() const { return m_style; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    virtual void prepareForReuse() { }

    const std::shared_ptr<UIView>& contentView() const { return m_contentView; }
    std::shared_ptr<UILabel> textLabel();
    // Nothing in the default style.
    std::shared_ptr<UILabel> detailTextLabel();
    std::shared_ptr<UIImageView> imageView();

    const std::shared_ptr<UIView>& backgroundView() const { return m_backgroundView; }
    void setBackgroundView(const std::shared_ptr<UIView>& view);
    std::shared_ptr<UIView> selectedBackgroundView();
    void setSelectedBackgroundView(const std::shared_ptr<UIView>& view);

    UITableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(UITableViewCellAccessoryType type);
    const std::shared_ptr<UIView>& accessoryView() const { return m_accessoryView; }
    void setAccessoryView(const std::shared_ptr<UIView>& view);

    UITableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(UITableViewCellSelectionStyle style);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { setSelected_animated(selected, false); }
    virtual void setSelected_animated(bool selected, bool animated);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { setHighlighted_animated(highlighted, false); }
    virtual void setHighlighted_animated(bool highlighted, bool animated);

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing) { setEditing_animated(editing, false); }
    virtual void setEditing_animated(bool editing, bool animated);
    bool showingDeleteConfirmation() const { return m_deleteShown; }

    UIEdgeInsets separatorInset() const;
    void setSeparatorInset(const UIEdgeInsets& insets);

    void layoutSubviews() override;

    // Set by the table ---------------------------------------------------
    // What the editing control at the left shows.
    enum class EditingControl {
        None,
        Delete,
        Insert,
        Selection,
    };
    void setEditingControl(EditingControl control);
    void setSeparator(UITableViewCellSeparatorStyle style, const UIColor& color, const UIEdgeInsets& tableInset);
    // How far the content is slid left by a swipe (0 at rest).
    void setSwipeOffset(CGFloat offset);
    CGFloat swipeOffset() const { return m_swipeOffset; }
    // Shows or hides the delete button behind the content; showing also
    // slides the content fully open.
    void setDeleteConfirmation(bool shown, const std::string& title);
    CGFloat deleteButtonWidth() const;
    const std::shared_ptr<UIButton>& deleteButton() const { return m_deleteButton; }

private:
    UITableView* tableView() const;
    void updateSelectionLook(bool animated);
    void highlightContent(UIView& view, bool highlighted);
    void layoutBuiltInViews(const CGRect& content);
    CGRect accessoryFrame(CGSize size) const;
    void updateAccessoryImage();
    void updateEditingControlImage();

    UITableViewCellStyle m_style { UITableViewCellStyle::Default };
    std::string m_reuseIdentifier;
    std::shared_ptr<UIView> m_contentView;
    std::shared_ptr<UILabel> m_textLabel;
    std::shared_ptr<UILabel> m_detailTextLabel;
    std::shared_ptr<UIImageView> m_imageView;
    std::shared_ptr<UIView> m_backgroundView;
    std::shared_ptr<UIView> m_selectedBackgroundView;
    UITableViewCellAccessoryType m_accessoryType { UITableViewCellAccessoryType::None };
    std::shared_ptr<UIView> m_accessoryView;
    std::shared_ptr<UIImageView> m_builtInAccessory;
    UITableViewCellSelectionStyle m_selectionStyle { UITableViewCellSelectionStyle::Default };
    bool m_selected { false };
    bool m_highlighted { false };
    bool m_editing { false };
    EditingControl m_editingControl { EditingControl::None };
    std::shared_ptr<UIButton> m_editingControlButton;
    std::shared_ptr<UIView> m_separator;
    UITableViewCellSeparatorStyle m_separatorStyle { UITableViewCellSeparatorStyle::SingleLine };
    std::optional<UIEdgeInsets> m_separatorInset;
    UIEdgeInsets m_tableSeparatorInset { 0, kMargin, 0, 0 };
    CGFloat m_swipeOffset { 0 };
    bool m_deleteShown { false };
    std::shared_ptr<UIButton> m_deleteButton;
};
