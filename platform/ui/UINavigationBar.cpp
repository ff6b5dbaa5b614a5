/*
 * Turns a stack of navigation items into a bar's subviews and paints the background behind them.
 * Changes to the item stack go through itemsChanged, which hooks each item's change handler to
 * rebuild; rebuild drops the old views, fills the left and right slots and the title view from the
 * last item, and requests layout. layoutSubviews then places the left slots, the right slots and
 * finally the title in the gap they leave. Drawing is a separate path: the setters for colour,
 * translucency, image and extension just store a value and request a redraw, and drawRect reads
 * them.
 */
#include "platform/ui/UINavigationBar.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"

#include <algorithm>

namespace {

constexpr CGFloat kTitleFontSize = 17;
constexpr CGFloat kItemFontSize = 17;
constexpr CGFloat kMinimumButtonSize = 30;
constexpr CGFloat kTranslucentAlpha = 0.94;
constexpr CGFloat kHairlineWidth = 0.5;

}

UINavigationBar::UINavigationBar()
    : UINavigationBar(CGRectMake(0, 0, 320, kHeight))
{
}

UINavigationBar::UINavigationBar(const CGRect& frame)
    : UIView(frame)
{
    setOpaque(false);
    // One label serves every plain title. rebuild refills it rather than making a new one, and
    // placeTitle compares m_titleView with it to tell a plain title from an item's own title view.
    m_titleLabel = std::make_shared<UILabel>();
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
}

UINavigationBar::~UINavigationBar()
{
    // Items are shared and can outlive the bar, so the handlers it installed are taken off them
    // here.
    for (const auto& item : m_items)
        item->setChangeHandler(nullptr);
}

// Look ----------------------------------------------------------------------

void UINavigationBar::setBarStyle(UIBarStyle style)
{
    m_barStyle = style;
    rebuild();
}

void UINavigationBar::setTranslucent(bool translucent)
{
    m_translucent = translucent;
    setNeedsDisplay();
}

void UINavigationBar::setBarTintColor(const std::optional<UIColor>& color)
{
    m_barTintColor = color;
    setNeedsDisplay();
}

void UINavigationBar::setBackgroundImage_forBarMetrics(const std::shared_ptr<UIImage>& image, UIBarMetrics metrics)
{
    // A null image removes the entry instead of storing null, so the lookup below gives nullptr
    // both for metrics never set and for metrics cleared.
    if (image)
        m_backgroundImages[metrics] = image;
    else
        m_backgroundImages.erase(metrics);
    setNeedsDisplay();
}

std::shared_ptr<UIImage> UINavigationBar::backgroundImageForBarMetrics(UIBarMetrics metrics) const
{
    auto found = m_backgroundImages.find(metrics);
    return found == m_backgroundImages.end() ? nullptr : found->second;
}

void UINavigationBar::setTitleTextAttributes(const TextAttributes& attributes)
{
    m_titleTextAttributes = attributes;
    rebuild();
}

void UINavigationBar::setBackgroundExtensionAbove(CGFloat height)
{
    // Negative heights become 0. Any value above 0 also makes contentMayExceedBounds() answer
    // true, which matches drawRect painting above the bar's own bounds.
    m_backgroundExtension = std::max(0.0, height);
    setNeedsDisplay();
}

UIColor UINavigationBar::backgroundColor() const
{
    if (m_barTintColor)
        return *m_barTintColor;
    // Every style but Default counts as dark here, and titleColor makes the same split, so a
    // default title stays readable on a default background.
    if (m_barStyle != UIBarStyle::Default)
        return UIColor::colorWithWhite_alpha(0.11, 1);
    return UIColor::colorWithWhite_alpha(0.97, 1);
}

UIColor UINavigationBar::titleColor() const
{
    if (m_titleTextAttributes.foregroundColor)
        return *m_titleTextAttributes.foregroundColor;
    return m_barStyle == UIBarStyle::Default ? UIColor::blackColor() : UIColor::whiteColor();
}

void UINavigationBar::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGRect area = bounds();
    // Grows the area upwards only: a bar of 320 by 44 with an extension of 20 gives y = -20 and
    // height 64, with the bottom edge unchanged.
    CGRect extended = CGRectMake(area.origin.x, area.origin.y - m_backgroundExtension, area.size.width, area.size.height + m_backgroundExtension);
    std::shared_ptr<UIImage> image = backgroundImageForBarMetrics(UIBarMetrics::Default);
    UIColor fill = backgroundColor();
    // The factor multiplies the colour's own alpha, so a tint with alpha 0.5 ends at 0.47. With a
    // background image the fill keeps its alpha, as the image is drawn over it.
    if (m_translucent && !image)
        fill = fill.colorWithAlphaComponent(fill.alpha() * kTranslucentAlpha);
    context->setFillColor(fill);
    context->fillRect(extended);
    if (image) {
        // A picture as tall as bar and status bar together covers both.
        bool coversStatusBar = image->size().height >= extended.size.height;
        // With an extension of 20, a 64 point picture fills the whole 64 point area, while a 44
        // point one is drawn in the bar alone and the strip above shows the fill colour. Returning
        // here also leaves out the hairline.
        image->draw(*context, coversStatusBar ? extended : area, 1, CGBlendMode::Normal);
        return;
    }
    context->setFillColor(UIColor::colorWithWhite_alpha(0, 0.3));
    context->fillRect(CGRectMake(area.origin.x, CGRectGetMaxY(area) - kHairlineWidth, area.size.width, kHairlineWidth));
}

// Items ---------------------------------------------------------------------

std::shared_ptr<UINavigationItem> UINavigationBar::topItem() const
{
    return m_items.empty() ? nullptr : m_items.back();
}

std::shared_ptr<UINavigationItem> UINavigationBar::backItem() const
{
    // The size test comes first because size() is unsigned: with one item, size() - 2 would wrap
    // to a huge index.
    return m_items.size() < 2 ? nullptr : m_items[m_items.size() - 2];
}

void UINavigationBar::setItems(std::vector<std::shared_ptr<UINavigationItem>> items)
{
    std::erase(items, nullptr);
    // Old handlers are cleared before the new list is taken over. An item in both lists loses its
    // handler here and gets it back in itemsChanged; clearing afterwards would leave it silent.
    for (const auto& item : m_items)
        item->setChangeHandler(nullptr);
    m_items = std::move(items);
    itemsChanged();
}

void UINavigationBar::setItems_animated(std::vector<std::shared_ptr<UINavigationItem>> items, bool)
{
    setItems(std::move(items));
}

void UINavigationBar::pushNavigationItem_animated(const std::shared_ptr<UINavigationItem>& item, bool)
{
    if (!item)
        return;
    m_items.push_back(item);
    itemsChanged();
}

std::shared_ptr<UINavigationItem> UINavigationBar::popNavigationItemAnimated(bool)
{
    if (m_items.empty())
        return nullptr;
    std::shared_ptr<UINavigationItem> popped = m_items.back();
    m_items.pop_back();
    // Cleared before itemsChanged, so the popped item no longer rebuilds this bar when its title
    // or buttons change later.
    popped->setChangeHandler(nullptr);
    itemsChanged();
    return popped;
}

void UINavigationBar::itemsChanged()
{
    // The handler holds the bar weakly. The bar owns its items and the items keep the handler, so
    // a strong pointer would form a cycle that keeps both alive.
    std::weak_ptr<UIView> weakSelf = sharedView();
    auto handler = [weakSelf] {
        if (auto self = std::static_pointer_cast<UINavigationBar>(weakSelf.lock()))
            self->rebuild();
    };
    for (const auto& item : m_items)
        item->setChangeHandler(handler);
    rebuild();
}

std::string UINavigationBar::backTitle() const
{
    // Needs at least two items, since back is used without a null test; rebuild checks backItem()
    // before it asks for a back button. Empty titles count as unset and fall through to the next
    // choice.
    std::shared_ptr<UINavigationItem> back = backItem();
    if (back->backBarButtonItem() && !back->backBarButtonItem()->title().empty())
        return back->backBarButtonItem()->title();
    if (!back->title().empty())
        return back->title();
    return "Back";
}

std::shared_ptr<UIButton> UINavigationBar::makeBackButton()
{
    auto button = UIButton::buttonWithType(UIButtonType::System);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(kItemFontSize));
    button->setTitle_forState("\u2039 " + backTitle(), UIControlStateNormal);
    std::weak_ptr<UIView> weakSelf = sharedView();
    button->addTarget_action_forControlEvents(this, [weakSelf](UIControl&) {
        auto self = std::static_pointer_cast<UINavigationBar>(weakSelf.lock());
        if (self && self->m_backButtonAction) {
            // The action is copied before the call because it can change the stack, which rebuilds
            // the bar, or replace m_backButtonAction; the running function must not be destroyed
            // under itself. The locked self keeps the bar alive meanwhile.
            std::function<void()> action = self->m_backButtonAction;
            action();
        }
    }, UIControlEventTouchUpInside);
    return button;
}

std::shared_ptr<UIView> UINavigationBar::viewForItem(const std::shared_ptr<UIBarButtonItem>& item)
{
    if (item->customView())
        return item->customView();
    // Spaces get no view. Their slot keeps only the item, and placeLeft and placeRight move on by
    // its width().
    if (item->isFixedSpace() || item->isFlexibleSpace())
        return nullptr;
    auto button = UIButton::buttonWithType(UIButtonType::System);
    button->titleLabel()->setFont(item->style() == UIBarButtonItemStyle::Done ? UIFont::boldSystemFontOfSize(kItemFontSize)
                                                                               : UIFont::systemFontOfSize(kItemFontSize));
    if (item->image())
        button->setImage_forState(item->image(), UIControlStateNormal);
    else
        button->setTitle_forState(item->title(), UIControlStateNormal);
    button->setEnabled(item->isEnabled());
    button->setTintColor(item->tintColor());
    button->setTag(item->tag());
    // The button refers to its item weakly, so a tap that arrives after the item is gone does
    // nothing.
    std::weak_ptr<UIBarButtonItem> weakItem = item;
    button->addTarget_action_forControlEvents(this, [weakItem](UIControl&) {
        if (auto item = weakItem.lock())
            item->performAction();
    }, UIControlEventTouchUpInside);
    return button;
}

void UINavigationBar::removeItemViews()
{
    auto detach = [this](const std::shared_ptr<UIView>& view) {
        // Custom views and title views belong to the items and may have been added to another
        // parent since. Only views still in this bar are detached, so a new parent does not lose
        // them.
        if (view && view->superview() == this)
            view->removeFromSuperview();
    };
    detach(m_backButton);
    detach(m_titleView);
    for (const auto& slot : m_leftSlots)
        detach(slot.view);
    for (const auto& slot : m_rightSlots)
        detach(slot.view);
    m_backButton.reset();
    m_titleView.reset();
    m_leftSlots.clear();
    m_rightSlots.clear();
}

void UINavigationBar::rebuild()
{
    // Old views go first, so an empty stack leaves a bare bar, and a custom view used again below
    // is detached before it is added anew.
    removeItemViews();
    std::shared_ptr<UINavigationItem> top = topItem();
    if (!top) {
        setNeedsLayout();
        return;
    }
    bool hasLeftItems = !top->leftBarButtonItems().empty();
    // For example, with two items and one left button on the top item, the back button shows only
    // if leftItemsSupplementBackButton() is true; it then takes the first slot, at the left edge.
    if (backItem() && !top->hidesBackButton() && (!hasLeftItems || top->leftItemsSupplementBackButton())) {
        m_backButton = makeBackButton();
        // The back button's slot is the one kind with no item. It always has a view, so the branch
        // for spaces in placeLeft never reads the null item.
        m_leftSlots.push_back({ nullptr, m_backButton });
    }
    for (const auto& item : top->leftBarButtonItems())
        m_leftSlots.push_back({ item, viewForItem(item) });
    for (const auto& item : top->rightBarButtonItems())
        m_rightSlots.push_back({ item, viewForItem(item) });
    if (top->titleView()) {
        m_titleView = top->titleView();
    } else {
        m_titleLabel->setText(top->title());
        m_titleLabel->setFont(m_titleTextAttributes.font.value_or(UIFont::boldSystemFontOfSize(kTitleFontSize)));
        m_titleLabel->setTextColor(titleColor());
        m_titleView = m_titleLabel;
    }
    for (const auto& slot : m_leftSlots) {
        if (slot.view)
            addSubview(slot.view);
    }
    for (const auto& slot : m_rightSlots) {
        if (slot.view)
            addSubview(slot.view);
    }
    addSubview(m_titleView);
    setNeedsLayout();
}

// Layout --------------------------------------------------------------------

CGSize UINavigationBar::sizeThatFits(CGSize size) const
{
    return { size.width, kHeight };
}

namespace {

CGSize itemViewSize(const std::shared_ptr<UIView>& view, bool generated)
{
    // Custom views keep the size their owner gave them. Generated buttons are measured and held to
    // a least size of 30 and a height of at most 44: a fitted 12 by 60 becomes 30 by 44.
    if (!generated)
        return view->frame().size;
    CGSize fitted = view->sizeThatFits({ UINavigationBar::kHeight * 4, UINavigationBar::kHeight });
    return { std::max(fitted.width, kMinimumButtonSize), std::max(std::min(fitted.height, UINavigationBar::kHeight), kMinimumButtonSize) };
}

}

// Returns the x where the next thing may start, spacing included. From 16, a 60 point button ends
// at 76 and gives 84; a fixed space of 10 then gives 94, with no spacing added of its own.
CGFloat UINavigationBar::placeLeft(const std::vector<Slot>& slots, CGFloat x)
{
    CGFloat height = bounds().size.height;
    for (const Slot& slot : slots) {
        if (!slot.view) {
            x += slot.item->width();
            continue;
        }
        bool generated = !slot.item || !slot.item->customView();
        CGSize size = itemViewSize(slot.view, generated);
        slot.view->setFrame(CGRectMake(x, (height - size.height) / 2, size.width, size.height));
        x += size.width + kItemSpacing;
    }
    return x;
}

// Mirrors placeLeft, so the first item is the rightmost. In a 320 point bar x starts at 304; a 50
// point button is placed at 254 and the next one must end by 246.
CGFloat UINavigationBar::placeRight(const std::vector<Slot>& slots, CGFloat x)
{
    CGFloat height = bounds().size.height;
    for (const Slot& slot : slots) {
        if (!slot.view) {
            x -= slot.item->width();
            continue;
        }
        bool generated = !slot.item->customView();
        CGSize size = itemViewSize(slot.view, generated);
        x -= size.width;
        slot.view->setFrame(CGRectMake(x, (height - size.height) / 2, size.width, size.height));
        x -= kItemSpacing;
    }
    return x;
}

void UINavigationBar::placeTitle(CGFloat leftEnd, CGFloat rightStart)
{
    if (!m_titleView)
        return;
    CGRect area = bounds();
    CGSize size = m_titleView == m_titleLabel ? m_titleLabel->sizeThatFits({ area.size.width, kHeight }) : m_titleView->frame().size;
    size.height = std::min(size.height, area.size.height);
    CGFloat available = std::max(0.0, rightStart - leftEnd);
    size.width = std::min(size.width, available);
    // Centred on the bar when it fits there, else pushed away from the items.
    CGFloat x = (area.size.width - size.width) / 2;
    // In a 320 point bar a 100 point title wants x = 110; with leftEnd 150 and rightStart 304 it
    // moves to 150. The inner max keeps the upper bound from falling below leftEnd, which
    // std::clamp requires, when the items meet or overlap.
    x = std::clamp(x, leftEnd, std::max(leftEnd, rightStart - size.width));
    m_titleView->setFrame(CGRectMake(x, (area.size.height - size.height) / 2, size.width, size.height));
}

void UINavigationBar::layoutSubviews()
{
    // Both sides are placed before the title, which needs their inner ends. Without items these
    // are the edge margins, 16 and 304 in a 320 point bar.
    CGFloat leftEnd = placeLeft(m_leftSlots, kEdgeMargin);
    CGFloat rightStart = placeRight(m_rightSlots, bounds().size.width - kEdgeMargin);
    placeTitle(leftEnd, rightStart);
}
