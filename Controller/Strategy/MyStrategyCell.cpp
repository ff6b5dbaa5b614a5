/*
 * Builds one grid cell in code and fills it from a zone record. The constructor creates the whole
 * set of views, with bubble and delete button hidden; setData then stores the zone and shows its
 * icon, name and badge, and a separate call sets the update bubble. Taps and deletions go out
 * through blocks that receive the stored zone. Reuse clears zone and blocks, so an owner has to
 * supply both again before the cell can report anything.
 */
#include "Controller/Strategy/MyStrategyCell.h"

#include "Protocol/Strategy/BubbleRequest.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/ToastPresenter.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// Title top and greatest height: 78 + 32 = 110, which stays inside the cell height of 112.
constexpr CGFloat kTitleTop = 78;
constexpr CGFloat kTitleHeight = 32;

} // namespace

MyStrategyCell::MyStrategyCell()
    : GridViewCell(CGRectMake(0, 0, kWidth, kHeight))
{
    setBackgroundColor(UIColor::clearColor());
    m_contentImageView = std::make_shared<UIImageView>(CGRectMake(4, 8, 65, 65));
    m_contentImageView->setCornerRadius(15);
    m_contentImageView->setClipsToBounds(true);
    m_contentImageView->setUserInteractionEnabled(false);
    addSubview(m_contentImageView);
    m_typeIconImageView = std::make_shared<UIImageView>(CGRectMake(41, 59, 28, 14));
    m_typeIconImageView->setUserInteractionEnabled(false);
    addSubview(m_typeIconImageView);
    m_titleLabel = std::make_shared<UILabel>(CGRectMake(0, kTitleTop, kWidth, kTitleHeight));
    m_titleLabel->setFont(UIFont::systemFontOfSize(12));
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setNumberOfLines(2);
    m_titleLabel->setUserInteractionEnabled(false);
    addSubview(m_titleLabel);
    m_bubbleBtn = std::make_shared<UIButton>(CGRectMake(57, 2, 22, 17));
    m_bubbleBtn->setUserInteractionEnabled(false);
    // Stays selected for good, because setUpdateCount_isFirst sets the background picture for the
    // selected state alone.
    m_bubbleBtn->setSelected(true);
    m_bubbleBtn->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_bubbleBtn->setHidden(true);
    addSubview(m_bubbleBtn);
    m_deleteBtn = std::make_shared<UIButton>(CGRectMake(0, 0, 24, 24));
    m_deleteBtn->setImage_forState(UIImage::imageNamed("delete_icon"), UIControlStateNormal);
    m_deleteBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { deleteBtnTap(); }, UIControlEventTouchUpInside);
    m_deleteBtn->setHidden(true);
    addSubview(m_deleteBtn);
}

void MyStrategyCell::setData(const std::any& data)
{
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing. The zone then becomes null and the views are left as they were.
    const auto* zone = std::any_cast<std::shared_ptr<StrategyDetailInfo>>(&data);
    m_strategy = zone ? *zone : nullptr;
    if (!m_strategy)
        return;
    setImageWithURL_placeholderImage(*m_contentImageView, trimString(m_strategy->iconUrl).value_or(""), UIImage::imageNamed("placeholder-feature"));
    CGRect frame = m_titleLabel->frame();
    // Measured against the constant 32, not the present label height, so a short name in a reused
    // cell does not squeeze a longer one that follows.
    frame.size.height = heightForString_Size_Font_Lines(m_strategy->name, CGSizeMake(frame.size.width, kTitleHeight), m_titleLabel->font(), 2).size.height;
    m_titleLabel->setFrame(frame);
    m_titleLabel->setText(m_strategy->name);
    if (m_strategy->type == 1)
        m_typeIconImageView->setImage(UIImage::imageNamed("phoneGame_icon"));
    else if (m_strategy->type == 2)
        m_typeIconImageView->setImage(UIImage::imageNamed("pcGame_icon"));
}

void MyStrategyCell::setUpdateCount_isFirst(long count, bool isFirst)
{
    m_isFirst = isFirst;
    // No title means no bubble; the size and picture below are then left alone.
    auto title = BubbleRequest::bubbleTitle(count);
    m_bubbleBtn->setHidden(!title);
    if (!title)
        return;
    struct Look {
        CGFloat width;
        CGFloat left;
        const char* picture;
    };
    // The bubble widens mostly to the left: 5 gives 57 to 79, 42 gives 53 to 83, and 100 gives 50
    // to 84.
    Look look = count > 99 ? Look { 34, 50, "bubble_big" } : count >= 10 ? Look { 30, 53, "bubble_mid" } : Look { 22, 57, "bubble_small" };
    CGRect frame = m_bubbleBtn->frame();
    m_bubbleBtn->setFrame(CGRectMake(look.left, frame.origin.y, look.width, frame.size.height));
    m_bubbleBtn->setTitle_forState(*title, UIControlStateNormal);
    m_bubbleBtn->setTitle_forState(*title, UIControlStateSelected);
    m_bubbleBtn->setBackgroundImage_forState(UIImage::imageNamed(look.picture), UIControlStateSelected);
}

void MyStrategyCell::setEditing_animated(bool editing, bool)
{
    m_deleteBtn->setHidden(!editing);
}

void MyStrategyCell::deleteBtnTap()
{
    // This copy keeps the zone alive and unchanged for the block below, even if prepareForReuse
    // clears m_strategy meanwhile.
    auto zone = m_strategy;
    if (!zone || !zone->subscribe(false)) {
        ToastPresenter::showMessage("删除失败，请重试");
        return;
    }
    ToastPresenter::showMessage("删除成功");
    // The block reloads the grid, which may reuse this cell.
    auto deleted = m_didDeleteCell;
    if (deleted)
        deleted(zone);
}

void MyStrategyCell::handleTap(UIView&)
{
    // Calling a copy keeps the block alive if the cell is reused during the call.
    auto tapped = m_didTapCell;
    if (tapped)
        tapped(m_strategy);
}

void MyStrategyCell::prepareForReuse()
{
    GridViewCell::prepareForReuse();
    m_didDeleteCell = nullptr;
    m_didTapCell = nullptr;
    m_strategy = nullptr;
    m_contentImageView->setImage(nullptr);
    m_titleLabel->setText("");
}
