/*
 * Builds a table row out of a content view plus labels, a picture, an accessory, an editing
 * control, a delete button, backgrounds and a separator, which are created on demand. Setters
 * record state and add or remove subviews, then ask for layout; layoutSubviews turns that state
 * into frames. One swipe offset shifts the content, accessory and editing control together to make
 * room for the delete button. Selection and highlight share one path, updateSelectionLook, which
 * shows or removes the selected background and highlights the content. Taps on the two buttons go
 * to the table, looked up through the superview at the moment of the tap.
 */
#include "platform/ui/UITableViewCell.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

constexpr CGFloat kDefaultWidth = 320;
constexpr CGFloat kDefaultHeight = 44;
// Value2 rows use a fixed text column, so the detail starts at kMargin + 91 + 6 whatever the text
// is.
constexpr CGFloat kValue2Column = 91;
constexpr CGFloat kValue2Gap = 6;
constexpr CGFloat kLabelGap = 10;
// Sizes both the drawn control glyphs and the button's frame. drawGlyph has coordinates chosen for
// 22, so changing this number means redrawing those shapes too.
constexpr CGFloat kEditingControlSize = 22;
constexpr CGFloat kDeleteButtonPadding = 15;
constexpr CGFloat kDeleteButtonMinimumWidth = 74;
constexpr double kSelectionFadeDuration = 0.3;

const UIColor kDetailGrey(142 / 255.0, 142 / 255.0, 147 / 255.0, 1);
// Also outlines the empty selection circle.
const UIColor kChevronGrey(199 / 255.0, 199 / 255.0, 204 / 255.0, 1);
const UIColor kSelectedBackground(217 / 255.0, 217 / 255.0, 217 / 255.0, 1);
const UIColor kDeleteRed(1, 59 / 255.0, 48 / 255.0, 1);
const UIColor kInsertGreen(76 / 255.0, 217 / 255.0, 100 / 255.0, 1);

// The numeric value forms part of the image cache key in glyphImage.
enum class Glyph {
    Chevron,
    Check,
    DeleteControl,
    InsertControl,
    SelectionOff,
    SelectionOn,
};

// Image size in points. The fixed coordinates in drawGlyph must fit inside it, line width
// included: the chevron reaches x 6.5 and its stroke adds 1, which stays within 8.
CGSize glyphSize(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Chevron: return { 8, 13 };
    case Glyph::Check: return { 14, 11 };
    default: return { kEditingControlSize, kEditingControlSize };
    }
}

// Strokes one open path through the points in order. At least one point is required, because the
// first is read without a check.
void strokeLines(CGContext& context, const std::vector<CGPoint>& points, const UIColor& color, CGFloat width)
{
    context.setStrokeColor(color);
    context.setLineWidth(width);
    context.setLineCap(CGLineCap::Round);
    context.setLineJoin(CGLineJoin::Round);
    context.beginPath();
    context.moveToPoint(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        context.addLineToPoint(points[i].x, points[i].y);
    context.strokePath();
}

// Draws into a context of glyphSize(glyph). The colour argument matters only for the chevron, the
// check mark and the filled selection circle; the other glyphs use fixed colours.
void drawGlyph(CGContext& context, Glyph glyph, const UIColor& color)
{
    // One point of margin all round gives a circle 20 wide, centred on (11, 11).
    CGRect disc = CGRectMake(1, 1, kEditingControlSize - 2, kEditingControlSize - 2);
    switch (glyph) {
    case Glyph::Chevron:
        strokeLines(context, { { 1.5, 1.5 }, { 6.5, 6.5 }, { 1.5, 11.5 } }, color, 2);
        break;
    case Glyph::Check:
        strokeLines(context, { { 1.5, 6 }, { 5, 9.5 }, { 12.5, 1.5 } }, color, 2);
        break;
    case Glyph::DeleteControl:
    case Glyph::InsertControl:
        context.setFillColor(glyph == Glyph::DeleteControl ? kDeleteRed : kInsertGreen);
        context.fillEllipseInRect(disc);
        context.setFillColor(UIColor::whiteColor());
        // The bar spans x 6 to 16 and y 10 to 12, so it is centred in the disc. Insert adds the
        // same bar upright to make a plus.
        context.fillRect(CGRectMake(6, 10, 10, 2));
        if (glyph == Glyph::InsertControl)
            context.fillRect(CGRectMake(10, 6, 2, 10));
        break;
    case Glyph::SelectionOff:
        context.setStrokeColor(kChevronGrey);
        context.setLineWidth(1);
        // A stroke is centred on its path, so the half-point inset keeps the 1-point ring inside
        // the disc: the path runs from 1.5 to 20.5 and the ink from 1 to 21.
        context.strokeEllipseInRect(CGRectInset(disc, 0.5, 0.5));
        break;
    case Glyph::SelectionOn:
        context.setFillColor(color);
        context.fillEllipseInRect(disc);
        strokeLines(context, { { 6.5, 11 }, { 9.5, 14 }, { 15.5, 8 } }, UIColor::whiteColor(), 1.5);
        break;
    }
}

// The accessory and editing glyphs, drawn once per colour.
std::shared_ptr<UIImage> glyphImage(Glyph glyph, const UIColor& color)
{
    using Key = std::tuple<int, CGFloat, CGFloat, CGFloat, CGFloat, CGFloat>;
    // Shared by every cell for the life of the program, and entries are never dropped. The map has
    // no lock, so calls must stay on one thread.
    static std::map<Key, std::shared_ptr<UIImage>> cache;
    CGFloat scale = UIScreen::mainScreen().scale();
    // The scale belongs in the key because the bitmap is rendered for it; a screen with another
    // scale gets its own image.
    Key key { static_cast<int>(glyph), color.red(), color.green(), color.blue(), color.alpha(), scale };
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    // Passing false for opaque leaves the area around the glyph transparent, so the row's
    // background shows through.
    UIGraphicsBeginImageContextWithOptions(glyphSize(glyph), false, scale);
    if (CGContext* context = UIGraphicsGetCurrentContext())
        drawGlyph(*context, glyph, color);
    // The image has to be taken before the context ends, and the end call must pair with the begin
    // call above even if no context was current.
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    cache[key] = image;
    return image;
}

std::shared_ptr<UILabel> makeLabel(const UIFont& font, const UIColor& color)
{
    auto label = std::make_shared<UILabel>();
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

}

UITableViewCell::UITableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, {})
{
}

// Starts at the default 320 by 44 and then takes the given frame; the content view catches up at
// the next layout.
UITableViewCell::UITableViewCell(const CGRect& frame)
    : UITableViewCell(UITableViewCellStyle::Default, {})
{
    setFrame(frame);
}

// The base view is constructed before the members, so bounds() already holds the default size when
// the content view is made from it.
UITableViewCell::UITableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UIView(CGRectMake(0, 0, kDefaultWidth, kDefaultHeight))
    , m_style(style)
    , m_reuseIdentifier(reuseIdentifier)
    , m_contentView(std::make_shared<UIView>(bounds()))
{
    setBackgroundColor(UIColor::whiteColor());
    addSubview(m_contentView);
}

UITableViewCell::~UITableViewCell() = default;

// Looks at the direct superview only. The result is null while the cell is in no table or sits
// inside some other view.
UITableView* UITableViewCell::tableView() const
{
    return dynamic_cast<UITableView*>(superview());
}

// Built-in views ----------------------------------------------------------

std::shared_ptr<UILabel> UITableViewCell::textLabel()
{
    // The label is made on first request and the same one is returned afterwards, so layout can
    // treat a null member as a label nobody asked for.
    if (m_textLabel)
        return m_textLabel;
    switch (m_style) {
    case UITableViewCellStyle::Value2:
        m_textLabel = makeLabel(UIFont::systemFontOfSize(15), tintColor());
        m_textLabel->setTextAlignment(NSTextAlignment::Right);
        break;
    default:
        m_textLabel = makeLabel(UIFont::systemFontOfSize(17), UIColor::blackColor());
        break;
    }
    // In a Value2 row this turns the tinted text black while the row is selected or highlighted.
    m_textLabel->setHighlightedTextColor(UIColor::blackColor());
    m_contentView->addSubview(m_textLabel);
    setNeedsLayout();
    return m_textLabel;
}

// Returns null for the Default style, which has no detail label, so callers must check. For other
// styles the label is made on first request.
std::shared_ptr<UILabel> UITableViewCell::detailTextLabel()
{
    if (m_detailTextLabel || m_style == UITableViewCellStyle::Default)
        return m_detailTextLabel;
    switch (m_style) {
    case UITableViewCellStyle::Value1:
        m_detailTextLabel = makeLabel(UIFont::systemFontOfSize(17), kDetailGrey);
        m_detailTextLabel->setTextAlignment(NSTextAlignment::Right);
        break;
    case UITableViewCellStyle::Value2:
        m_detailTextLabel = makeLabel(UIFont::systemFontOfSize(15), UIColor::blackColor());
        break;
    default:
        m_detailTextLabel = makeLabel(UIFont::systemFontOfSize(12), UIColor::blackColor());
        break;
    }
    m_contentView->addSubview(m_detailTextLabel);
    setNeedsLayout();
    return m_detailTextLabel;
}

std::shared_ptr<UIImageView> UITableViewCell::imageView()
{
    if (m_imageView)
        return m_imageView;
    m_imageView = std::make_shared<UIImageView>();
    m_contentView->addSubview(m_imageView);
    setNeedsLayout();
    return m_imageView;
}

void UITableViewCell::setBackgroundView(const std::shared_ptr<UIView>& view)
{
    if (m_backgroundView)
        m_backgroundView->removeFromSuperview();
    m_backgroundView = view;
    // Index 0 puts the view behind everything, including a selected background that is already
    // showing.
    if (view)
        insertSubview_atIndex(view, 0);
    setNeedsLayout();
}

// Creates the grey default on first use. With selection style None nothing is created, so the
// result is null unless a view was set earlier.
std::shared_ptr<UIView> UITableViewCell::selectedBackgroundView()
{
    if (!m_selectedBackgroundView && m_selectionStyle != UITableViewCellSelectionStyle::None) {
        m_selectedBackgroundView = std::make_shared<UIView>();
        m_selectedBackgroundView->setBackgroundColor(kSelectedBackground);
    }
    return m_selectedBackgroundView;
}

// The old view leaves first, then updateSelectionLook puts the new one in if the row is currently
// selected or highlighted. Setting null brings back the grey default the next time one is needed.
void UITableViewCell::setSelectedBackgroundView(const std::shared_ptr<UIView>& view)
{
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->removeFromSuperview();
    m_selectedBackgroundView = view;
    updateSelectionLook(false);
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type)
{
    m_accessoryType = type;
    updateAccessoryImage();
    setNeedsLayout();
}

void UITableViewCell::setAccessoryView(const std::shared_ptr<UIView>& view)
{
    if (m_accessoryView)
        m_accessoryView->removeFromSuperview();
    m_accessoryView = view;
    if (view)
        addSubview(view);
    updateAccessoryImage();
    setNeedsLayout();
}

// Keeps the built-in image view in step with the accessory type. A custom accessory view takes
// precedence, and types other than the chevron and check mark draw nothing; in both cases the
// image view is dropped.
void UITableViewCell::updateAccessoryImage()
{
    bool drawn = !m_accessoryView
        && (m_accessoryType == UITableViewCellAccessoryType::DisclosureIndicator || m_accessoryType == UITableViewCellAccessoryType::Checkmark);
    if (!drawn) {
        if (m_builtInAccessory)
            m_builtInAccessory->removeFromSuperview();
        m_builtInAccessory = nullptr;
        return;
    }
    if (!m_builtInAccessory) {
        m_builtInAccessory = std::make_shared<UIImageView>();
        addSubview(m_builtInAccessory);
    }
    bool chevron = m_accessoryType == UITableViewCellAccessoryType::DisclosureIndicator;
    m_builtInAccessory->setImage(chevron ? glyphImage(Glyph::Chevron, kChevronGrey) : glyphImage(Glyph::Check, tintColor()));
    // Layout takes the accessory's size from its current frame, so the image view must get the
    // size of its image here.
    m_builtInAccessory->sizeToFit();
}

// Selection and highlight -------------------------------------------------

void UITableViewCell::setSelectionStyle(UITableViewCellSelectionStyle style)
{
    m_selectionStyle = style;
    updateSelectionLook(false);
}

void UITableViewCell::setSelected_animated(bool selected, bool animated)
{
    if (m_selected == selected)
        return;
    // Stored before the updates below, since both the background and the selection circle read it.
    m_selected = selected;
    updateSelectionLook(animated);
    if (m_editingControl == EditingControl::Selection)
        updateEditingControlImage();
}

void UITableViewCell::setHighlighted_animated(bool highlighted, bool animated)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    updateSelectionLook(animated);
}

// The single place that decides whether the row looks selected. Selected and highlighted count
// alike, so lifting a highlight from a selected row changes nothing.
void UITableViewCell::updateSelectionLook(bool animated)
{
    bool shows = (m_selected || m_highlighted) && m_selectionStyle != UITableViewCellSelectionStyle::None;
    if (shows) {
        // Cannot be null here: shows is true only when the style is not None, and then the getter
        // creates a view if there is none.
        auto background = selectedBackgroundView();
        // Inserted once, just above the background view or else at the very back, so it stays
        // beneath the content view.
        if (background->superview() != this) {
            UIView* below = m_backgroundView ? m_backgroundView.get() : nullptr;
            if (below)
                insertSubview_aboveSubview(background, below);
            else
                insertSubview_atIndex(background, 0);
        }
        background->setFrame(bounds());
        // An earlier fade may have left this at 0. Restoring it also tells that fade's completion
        // to leave the view in place.
        background->setAlpha(1);
    } else if (m_selectedBackgroundView && m_selectedBackgroundView->superview() == this) {
        auto background = m_selectedBackgroundView;
        if (animated) {
            // Held weakly so that a running fade does not keep the cell alive.
            std::weak_ptr<UIView> weakSelf = sharedView();
            UIView::animateWithDuration_animations_completion(kSelectionFadeDuration, [&] { background->setAlpha(0); },
                [background, weakSelf](bool) {
                    auto self = std::static_pointer_cast<UITableViewCell>(weakSelf.lock());
                    // The row may have been selected again during the fade, so the view is removed
                    // only if the row is still off, or gone, and the view is still transparent.
                    bool stillOff = !self || (!self->m_selected && !self->m_highlighted);
                    if (stillOff && background->alpha() == 0)
                        background->removeFromSuperview();
                });
        } else {
            background->removeFromSuperview();
        }
    }
    // Runs outside the animation block, so text and pictures change state directly even when the
    // background fades.
    highlightContent(*m_contentView, shows);
}

// Walks the whole tree below the view, so labels and image views nested in custom containers
// follow too. The accessory is a subview of the cell, not of the content view, and is not reached.
void UITableViewCell::highlightContent(UIView& view, bool highlighted)
{
    for (const auto& subview : view.subviews()) {
        if (auto* label = dynamic_cast<UILabel*>(subview.get()))
            label->setHighlighted(highlighted);
        else if (auto* image = dynamic_cast<UIImageView*>(subview.get()))
            image->setHighlighted(highlighted);
        highlightContent(*subview, highlighted);
    }
}

// Editing ---------------------------------------------------------------

void UITableViewCell::setEditing_animated(bool editing, bool animated)
{
    if (m_editing == editing)
        return;
    m_editing = editing;
    // Leaving editing also removes the delete button and sets the swipe offset back to 0.
    if (!editing)
        setDeleteConfirmation(false, {});
    if (animated)
        UIView::animateWithDuration_animations(UIScrollView::kAnimationDuration, [this] { layoutIfNeeded(); });
    setNeedsLayout();
}

// Chooses which control the row has, not whether it is visible: layoutSubviews shows it only while
// the cell is editing. Going from one control to another keeps the same button and changes its
// image.
void UITableViewCell::setEditingControl(EditingControl control)
{
    if (m_editingControl == control)
        return;
    m_editingControl = control;
    if (control == EditingControl::None) {
        if (m_editingControlButton)
            m_editingControlButton->removeFromSuperview();
        m_editingControlButton = nullptr;
        setNeedsLayout();
        return;
    }
    if (!m_editingControlButton) {
        m_editingControlButton = UIButton::buttonWithType(UIButtonType::Custom);
        m_editingControlButton->addTarget_action_forControlEvents(this, [this](UIControl&) {
            // A tap is ignored when the cell is not directly inside a table.
            if (UITableView* table = tableView())
                table->editingControlTapped(*this);
        }, UIControlEventTouchUpInside);
        addSubview(m_editingControlButton);
    }
    // The selection circle only shows; a tap on the row selects.
    m_editingControlButton->setUserInteractionEnabled(control != EditingControl::Selection);
    updateEditingControlImage();
    setNeedsLayout();
}

void UITableViewCell::updateEditingControlImage()
{
    if (!m_editingControlButton)
        return;
    Glyph glyph = Glyph::DeleteControl;
    if (m_editingControl == EditingControl::Insert)
        glyph = Glyph::InsertControl;
    else if (m_editingControl == EditingControl::Selection)
        glyph = m_selected ? Glyph::SelectionOn : Glyph::SelectionOff;
    // A selected circle is filled with the tint colour.
    m_editingControlButton->setImage_forState(glyphImage(glyph, tintColor()), UIControlStateNormal);
}

// The title's width plus 15 on each side, but at least 74. A title 60 wide gives 90; one 40 wide
// would give 70 and so gets 74.
CGFloat UITableViewCell::deleteButtonWidth() const
{
    if (!m_deleteButton)
        return kDeleteButtonMinimumWidth;
    CGSize title = m_deleteButton->titleLabel()->sizeThatFits({ 0, 0 });
    return std::max(kDeleteButtonMinimumWidth, title.width + 2 * kDeleteButtonPadding);
}

// Shows or removes the delete button and opens or closes the row to match. Calling it again while
// shown only replaces the title and refits the offset.
void UITableViewCell::setDeleteConfirmation(bool shown, const std::string& title)
{
    m_deleteShown = shown;
    if (!shown) {
        if (m_deleteButton)
            m_deleteButton->removeFromSuperview();
        m_deleteButton = nullptr;
        setSwipeOffset(0);
        return;
    }
    if (!m_deleteButton) {
        m_deleteButton = UIButton::buttonWithType(UIButtonType::Custom);
        m_deleteButton->setBackgroundColor(kDeleteRed);
        m_deleteButton->titleLabel()->setFont(UIFont::systemFontOfSize(17));
        m_deleteButton->addTarget_action_forControlEvents(this, [this](UIControl&) {
            if (UITableView* table = tableView())
                table->deleteConfirmationTapped(*this);
        }, UIControlEventTouchUpInside);
        // Placed beneath the content view in the stack, so the content lies on top wherever the
        // two overlap.
        insertSubview_belowSubview(m_deleteButton, m_contentView.get());
    }
    // The title has to be set before the next line, which measures it to find how far to open the
    // row.
    m_deleteButton->setTitle_forState(title, UIControlStateNormal);
    setSwipeOffset(deleteButtonWidth());
}

void UITableViewCell::setSwipeOffset(CGFloat offset)
{
    // Negative offsets become 0, so the row moves only to the left.
    m_swipeOffset = std::max(0.0, offset);
    setNeedsLayout();
}

// Separator ---------------------------------------------------------------

UIEdgeInsets UITableViewCell::separatorInset() const
{
    // An inset set on the cell itself wins; otherwise the one last handed over with setSeparator
    // applies.
    return m_separatorInset.value_or(m_tableSeparatorInset);
}

void UITableViewCell::setSeparatorInset(const UIEdgeInsets& insets)
{
    m_separatorInset = insets;
    setNeedsLayout();
}

void UITableViewCell::setSeparator(UITableViewCellSeparatorStyle style, const UIColor& color, const UIEdgeInsets& tableInset)
{
    m_separatorStyle = style;
    // Stored before the early return, so separatorInset() reports the table's value even when no
    // line is drawn.
    m_tableSeparatorInset = tableInset;
    if (style == UITableViewCellSeparatorStyle::None) {
        if (m_separator)
            m_separator->removeFromSuperview();
        m_separator = nullptr;
        return;
    }
    if (!m_separator) {
        m_separator = std::make_shared<UIView>();
        m_separator->setUserInteractionEnabled(false);
        addSubview(m_separator);
    }
    m_separator->setBackgroundColor(color);
    setNeedsLayout();
}

// Layout -----------------------------------------------------------------

CGRect UITableViewCell::accessoryFrame(CGSize size) const
{
    CGRect b = bounds();
    return CGRectMake(b.size.width - kMargin - size.width, std::round((b.size.height - size.height) / 2), size.width, size.height);
}

// Derives the frames from the current state. The order matters: the accessory limits the content
// width, the content view's frame must be set before its contents are laid out, and the separator
// comes last to lie on top.
void UITableViewCell::layoutSubviews()
{
    CGRect b = bounds();
    if (m_backgroundView)
        m_backgroundView->setFrame(b);
    if (m_selectedBackgroundView && m_selectedBackgroundView->superview() == this)
        m_selectedBackgroundView->setFrame(b);

    bool showsControl = m_editing && m_editingControl != EditingControl::None;
    CGFloat indent = showsControl ? kEditingIndent : 0;
    if (m_editingControlButton) {
        m_editingControlButton->setHidden(!showsControl);
        m_editingControlButton->setFrame(CGRectMake(
            (kEditingIndent - kEditingControlSize) / 2 - m_swipeOffset, std::round((b.size.height - kEditingControlSize) / 2),
            kEditingControlSize, kEditingControlSize));
    }

    UIView* accessory = m_accessoryView ? m_accessoryView.get() : m_builtInAccessory.get();
    // Editing hides the accessory, and the content then runs to the row's right edge.
    bool showsAccessory = accessory && !m_editing;
    CGFloat contentEnd = b.size.width;
    if (accessory) {
        accessory->setHidden(!showsAccessory);
        CGRect frame = accessoryFrame(accessory->frame().size);
        accessory->setFrame(CGRectOffset(frame, -m_swipeOffset, 0));
        // Uses the unshifted frame, because the swipe offset is taken off the content's x below
        // and would otherwise count twice.
        if (showsAccessory)
            contentEnd = frame.origin.x - kLabelGap / 2;
    }
    // The right edge lands at contentEnd minus the offset. In a row 320 wide with no accessory and
    // a delete button 90 wide, the content ends at 230, just where the button begins.
    CGRect content = CGRectMake(indent - m_swipeOffset, 0, contentEnd - indent, b.size.height);
    m_contentView->setFrame(content);
    if (m_deleteButton) {
        CGFloat width = deleteButtonWidth();
        m_deleteButton->setFrame(CGRectMake(b.size.width - width, 0, width, b.size.height));
    }
    layoutBuiltInViews(m_contentView->bounds());

    if (m_separator) {
        // One device pixel in points: 0.5 at scale 2, so in a row 44 high the line sits at y 43.5.
        // It does not move with a swipe.
        CGFloat pixel = 1 / UIScreen::mainScreen().scale();
        UIEdgeInsets inset = separatorInset();
        m_separator->setFrame(CGRectMake(inset.left, b.size.height - pixel, b.size.width - inset.left - inset.right, pixel));
        bringSubviewToFront(m_separator.get());
    }
}

// Places the picture and labels inside the content view according to the style. Labels nobody
// asked for are skipped, and widths are held at 0 or more when space runs out.
void UITableViewCell::layoutBuiltInViews(const CGRect& content)
{
    CGFloat height = content.size.height;
    CGFloat textX = kMargin;
    if (m_imageView && m_imageView->image()) {
        CGSize size = m_imageView->image()->size();
        // A picture taller than the row is shown smaller, whole, in its shape.
        if (size.height > height && size.height > 0)
            size = CGSizeMake(std::round(size.width * height / size.height), height);
        m_imageView->setFrame(CGRectMake(kMargin, std::round((height - size.height) / 2), size.width, size.height));
        textX = kMargin + size.width + kMargin;
    }
    CGFloat textEnd = content.size.width - kMargin;
    // An empty detail takes no space, so the text label gets the full room.
    bool hasDetail = m_detailTextLabel && !m_detailTextLabel->text().empty();
    switch (m_style) {
    case UITableViewCellStyle::Default:
        if (m_textLabel)
            m_textLabel->setFrame(CGRectMake(textX, 0, std::max(0.0, textEnd - textX), height));
        break;
    case UITableViewCellStyle::Value1: {
        CGFloat detailX = textEnd;
        // The detail takes its full width first and the text gets what is left. With textX 20,
        // textEnd 300 and a detail 80 wide, the detail starts at 220 and the text may be up to 210
        // - 20 = 190 wide.
        if (hasDetail) {
            CGSize size = m_detailTextLabel->sizeThatFits({ 0, 0 });
            detailX = textEnd - size.width;
            m_detailTextLabel->setFrame(CGRectMake(detailX, 0, size.width, height));
        }
        if (m_textLabel) {
            CGFloat limit = hasDetail ? detailX - kLabelGap : textEnd;
            CGFloat width = std::min(m_textLabel->sizeThatFits({ 0, 0 }).width, std::max(0.0, limit - textX));
            m_textLabel->setFrame(CGRectMake(textX, 0, width, height));
        }
        break;
    }
    case UITableViewCellStyle::Value2:
        if (m_textLabel)
            m_textLabel->setFrame(CGRectMake(kMargin, 0, kValue2Column, height));
        if (m_detailTextLabel) {
            CGFloat x = kMargin + kValue2Column + kValue2Gap;
            m_detailTextLabel->setFrame(CGRectMake(x, 0, std::max(0.0, textEnd - x), height));
        }
        break;
    case UITableViewCellStyle::Subtitle: {
        CGFloat width = std::max(0.0, textEnd - textX);
        CGFloat textHeight = m_textLabel ? m_textLabel->sizeThatFits({ width, 0 }).height : 0;
        CGFloat detailHeight = hasDetail ? m_detailTextLabel->sizeThatFits({ width, 0 }).height : 0;
        // Centres both lines as one block. With a height of 44, text 20 and detail 14, the text
        // starts at 5 and the detail at 25; without a detail the text starts at 12.
        CGFloat top = std::round((height - textHeight - detailHeight) / 2);
        if (m_textLabel)
            m_textLabel->setFrame(CGRectMake(textX, top, width, textHeight));
        if (m_detailTextLabel)
            m_detailTextLabel->setFrame(CGRectMake(textX, top + textHeight, width, detailHeight));
        break;
    }
    }
}
