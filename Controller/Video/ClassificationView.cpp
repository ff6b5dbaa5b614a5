/*
 * Lays out a row of title buttons and keeps one of them selected. loadViewWithTitles_withPic()
 * rebuilds the row with widths from the data source, and the arrow's position is computed from
 * those same widths. Taps and outside calls both end in setSelectedIndex(), which updates the
 * buttons, slides the arrow and tells the delegate. The selected button is the disabled one, which
 * gives it its colour and stops further taps on it.
 */
#include "Controller/Video/ClassificationView.h"

#include "foundation/AnimationTools.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// The row starts 7 points left of the view's own edge; the start value in getArrowLeftAtIndex()
// has to be adjusted along with it.
constexpr CGFloat kFirstLeft = -7;
constexpr CGFloat kSingleTitleLeft = 110;
constexpr CGFloat kArrowTop = 34;
constexpr CGFloat kArrowWidth = 11;
constexpr CGFloat kArrowHeight = 10;

} // namespace

ClassificationView::ClassificationView(const CGRect& frame)
    : UIView(frame)
    , m_arrowImage(std::make_shared<UIImageView>(CGRectZero))
{
}

double ClassificationView::widthWithIndex(long index)
{
    auto source = m_dataSource.lock();
    // The data source is held weakly, so once it is gone, or if none was set, each title gets the
    // default width.
    return source ? source->widthForClassificationCell_cellForItemAtIndex(*this, index) : kDefaultWidth;
}

CGFloat ClassificationView::getArrowLeftAtIndex(long index)
{
    CGFloat left = -11;
    for (long before = 0; before < index; ++before)
        left += widthWithIndex(before);
    return left + widthWithIndex(index) / 2;
}

CGRect ClassificationView::arrowFrameAtIndex(long index)
{
    return CGRectMake(getArrowLeftAtIndex(index), kArrowTop, kArrowWidth, kArrowHeight);
}

void ClassificationView::loadViewWithTitles_withPic(const std::vector<std::string>& titles, const std::string& arrowImageName)
{
    // Iterates over a copy, because removing a subview changes the list being walked. The arrow is
    // removed too, but m_arrowImage keeps it alive for reuse.
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(subviews()))
        subview->removeFromSuperview();
    m_buttonsArray.clear();
    CGFloat height = bounds().size.height;
    CGFloat x = kFirstLeft;
    for (size_t index = 0; index < titles.size(); ++index) {
        auto width = static_cast<CGFloat>(widthWithIndex(static_cast<long>(index)));
        // A lone title sits at a fixed place instead of at the row's start.
        auto container = std::make_shared<UIView>(CGRectMake(titles.size() == 1 ? kSingleTitleLeft : x, 0, width, height));
        container->setBackgroundColor(UIColor::clearColor());
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(0, 0, width, height));
        button->titleLabel()->setFont(UIFont::systemFontOfSize(20));
        button->setTitle_forState(titles[index], UIControlStateNormal);
        button->setTitleColor_forState(colorWithHexString("#84773E"), UIControlStateNormal);
        button->setTitleColor_forState(colorWithHexString("#000000"), UIControlStateHighlighted);
        button->setTitleColor_forState(colorWithHexString("#000000"), UIControlStateDisabled);
        // The tag carries the title's index to classificationButtonClieked().
        button->setTag(static_cast<long>(index));
        button->addTarget_action_forControlEvents(this, [this](UIControl& sender) { classificationButtonClieked(static_cast<UIButton&>(sender)); },
            UIControlEventTouchUpInside);
        button->setEnabled(static_cast<long>(index) != m_selectedIndex);
        m_buttonsArray.push_back(button);
        container->addSubview(button);
        // The divider stands at the title's right edge, so the last title gets none.
        if (index + 1 < titles.size()) {
            auto divider = std::make_shared<UIImageView>(CGRectMake(width, 13, 1, 18));
            divider->setImage(UIImage::imageNamed("dividingLine.png"));
            container->addSubview(divider);
        }
        addSubview(container);
        x += width;
    }
    // With fewer than two titles there is nothing to choose, and the arrow stays out of the view.
    // Otherwise it is added last and lies above the titles.
    if (titles.size() >= 2) {
        m_arrowImage->setImage(UIImage::imageNamed(arrowImageName));
        m_arrowImage->setFrame(arrowFrameAtIndex(m_selectedIndex));
        addSubview(m_arrowImage);
    }
}

void ClassificationView::setSelectedIndex(long index)
{
    // The index is stored before the range check, so a selection made before the titles are loaded
    // is used by the next load. In that case the delegate is not told.
    m_selectedIndex = index;
    if (index < 0 || index >= static_cast<long>(m_buttonsArray.size()))
        return;
    for (const auto& button : m_buttonsArray)
        button->setEnabled(true);
    m_buttonsArray[static_cast<size_t>(index)]->setEnabled(false);
    AnimationTools::showView_From_To_withTime(*m_arrowImage, m_arrowImage->frame(), arrowFrameAtIndex(index), 0.3);
    // There is no check for an unchanged index, so a call from code with the current one also
    // reaches the delegate.
    if (auto delegate = m_delegate.lock())
        delegate->classificationCell_didSelectAtIndex(*this, index);
}

void ClassificationView::classificationButtonClieked(UIButton& button)
{
    for (const auto& each : m_buttonsArray)
        each->setEnabled(true);
    button.setEnabled(false);
    setSelectedIndex(button.tag());
}
