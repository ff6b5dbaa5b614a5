/*
 * Draws a menu's header and keeps its unfolded state in the selected flag of the open button. The
 * order of calls matters: setIndex_withHasSubCategory sets m_hasSubColumn, which updateData uses
 * to choose the arrow, and setOpen comes last because updateData also touches the flag view. A tap
 * flips the state first and then tells the owner, which reads the new state from the button.
 */
#include "Controller/Strategy/CatagoryViewHeader.h"

#include "Controller/Strategy/CategoryView.h"
#include "Model/Video/Column.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/CGAffineTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <numbers>

namespace {

constexpr double kTurnDuration = 0.3;

UIColor hexColor(std::string_view hex)
{
    return colorWithHexString(hex).value_or(UIColor::blackColor());
}

} // namespace

CatagoryViewHeader::CatagoryViewHeader(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::clearColor());
    CGFloat width = frame.size.width;
    CGFloat height = frame.size.height;
    // In a header 44 high the flag is 20 high with 12 free above and below.
    m_selectedFlagImageView = std::make_shared<UIImageView>(CGRectMake(0, 12, 3, height - 24));
    m_selectedFlagImageView->setBackgroundColor(hexColor("#ff9308"));
    m_selectedFlagImageView->setHidden(true);
    addSubview(m_selectedFlagImageView);
    m_openButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_openButton->setFrame(CGRectMake(0, 0, width, height));
    m_openButton->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    m_openButton->setTitleEdgeInsets(UIEdgeInsetsMake(0, 17, 0, 0));
    m_openButton->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    m_openButton->addTarget_action_forControlEvents(this, [this](UIControl&) { btnOpenTap(); }, UIControlEventTouchUpInside);
    addSubview(m_openButton);
    m_subChannelFlagButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_subChannelFlagButton->setFrame(CGRectMake(width - 37, (height - 20) / 2, 20, 20));
    // The arrow lies over the open button; with interaction off, a tap on it reaches the button
    // beneath.
    m_subChannelFlagButton->setUserInteractionEnabled(false);
    addSubview(m_subChannelFlagButton);
    auto line = std::make_shared<UIView>(CGRectMake(12, height - 1, width - 12, 1));
    line->setTag(kLineTag);
    line->setBackgroundColor(hexColor("#e5e5e5"));
    addSubview(line);
}

void CatagoryViewHeader::setIndex_withHasSubCategory(long index, bool hasSubCategory)
{
    m_openButton->setTag(index);
    m_hasSubColumn = hasSubCategory;
}

void CatagoryViewHeader::updateData(const std::shared_ptr<Column>& column)
{
    m_currentGame = column;
    m_openButton->setTitle_forState(column ? column->name : std::string(), UIControlStateNormal);
    m_openButton->setTitleColor_forState(hexColor("#383838"), UIControlStateNormal);
    if (m_hasSubColumn) {
        auto closed = UIImage::imageNamed("header_arrow_close");
        for (auto state : { UIControlStateNormal, UIControlStateSelected, UIControlStateHighlighted })
            m_subChannelFlagButton->setBackgroundImage_forState(closed, state);
    } else {
        m_subChannelFlagButton->setBackgroundImage_forState(UIImage::imageNamed("header_arrow_default"), UIControlStateNormal);
        auto pressed = UIImage::imageNamed("header_arrow_default_hl");
        m_subChannelFlagButton->setBackgroundImage_forState(pressed, UIControlStateSelected);
        m_subChannelFlagButton->setBackgroundImage_forState(pressed, UIControlStateHighlighted);
    }
    // A first setting only: for a menu with sub-menus setOpen_animated then hides the flag again
    // unless the section is open.
    m_selectedFlagImageView->setHidden(!m_hasSubColumn);
    m_subChannelFlagButton->setHidden(!m_hasSubColumn);
}

void CatagoryViewHeader::setOpen_animated(bool open, bool animated)
{
    // Set before the early return, so that open() also answers for a menu without sub-menus.
    m_openButton->setSelected(open);
    if (!m_hasSubColumn)
        return;
    m_selectedFlagImageView->setHidden(!open);
    // The animation holds the arrow weakly, since the list may drop the header meanwhile.
    std::weak_ptr<UIButton> arrow = m_subChannelFlagButton;
    auto turn = [arrow, open] {
        // Half a turn points the arrow the other way, and the identity brings it back.
        if (auto button = arrow.lock())
            button->setTransform(open ? CGAffineTransformMakeRotation(std::numbers::pi) : CGAffineTransformIdentity);
    };
    if (animated)
        UIView::animateWithDuration_animations(kTurnDuration, turn);
    else
        turn();
}

bool CatagoryViewHeader::open() const
{
    return m_openButton->isSelected();
}

void CatagoryViewHeader::btnOpenTap()
{
    m_openButton->setSelected(!m_openButton->isSelected());
    // When another section is unfolded, opening this one makes the owner reload the list, which
    // builds new headers, so turning this arrow would be wasted. Closing, or opening with nothing
    // unfolded, animates here.
    if (!CategoryView::hasUnfoldedSection() || !m_openButton->isSelected())
        setOpen_animated(m_openButton->isSelected(), true);
    // The block may reload the list and drop this header.
    auto tapped = m_buttonOpenTap;
    // Holding the button keeps the reference given to the block valid even if the header goes.
    auto button = m_openButton;
    if (tapped)
        tapped(*button);
}
