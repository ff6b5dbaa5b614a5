/*
 * Wraps one VideoCommentADInfoView as a table row: the constructor puts it in the content view,
 * layout stretches it to fill that view, and content and accessors pass straight through to it. A
 * tap goes from the button through the closure set in loadFromXib to leftButtonPressed or
 * rightButtonPressed, and from there to the owner's block.
 */
#include "shell/AdvertisementTableViewCell.h"

#include "platform/ui/UIButton.h"
#include "shell/VideoCommentADInfoView.h"

AdvertisementTableViewCell::AdvertisementTableViewCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
    , m_parts(VideoCommentADInfoView::loadFromXib())
{
    contentView()->addSubview(m_parts);
}

std::shared_ptr<AdvertisementTableViewCell> AdvertisementTableViewCell::loadFromXib(const std::string& reuseIdentifier)
{
    auto cell = std::make_shared<AdvertisementTableViewCell>(reuseIdentifier);
    // The closures need a weak pointer to the cell, which exists only once make_shared has
    // returned, so the wiring cannot sit in the constructor. A strong pointer would make a cycle
    // through the parts and their buttons.
    std::weak_ptr<AdvertisementTableViewCell> weakCell = cell;
    cell->leftButton()->addTarget_action_forControlEvents(cell.get(), [weakCell](UIControl&) {
        if (auto self = weakCell.lock())
            self->leftButtonPressed();
    }, UIControlEventTouchUpInside);
    cell->rightButton()->addTarget_action_forControlEvents(cell.get(), [weakCell](UIControl&) {
        if (auto self = weakCell.lock())
            self->rightButtonPressed();
    }, UIControlEventTouchUpInside);
    return cell;
}

void AdvertisementTableViewCell::layoutSubviews()
{
    // The base class places the content view, so its bounds are read only after this call.
    UITableViewCell::layoutSubviews();
    m_parts->setFrame(contentView()->bounds());
}

void AdvertisementTableViewCell::showContent(const AdCardContent& content)
{
    m_parts->showContent(content);
}

void AdvertisementTableViewCell::leftButtonPressed()
{
    // The block is optional, and without one the tap does nothing. Passing the cell lets one block
    // serve many rows.
    if (m_didTapLeftButton)
        m_didTapLeftButton(*this);
}

void AdvertisementTableViewCell::rightButtonPressed()
{
    if (m_didTapRightButton)
        m_didTapRightButton(*this);
}

const std::shared_ptr<UIImageView>& AdvertisementTableViewCell::iconImageView() const { return m_parts->iconImageView(); }
const std::shared_ptr<UILabel>& AdvertisementTableViewCell::titleLabel() const { return m_parts->titleLabel(); }
const std::shared_ptr<UILabel>& AdvertisementTableViewCell::introduceLabel() const { return m_parts->introduceLabel(); }
const std::shared_ptr<UIButton>& AdvertisementTableViewCell::rightButton() const { return m_parts->rightButton(); }
const std::shared_ptr<UIButton>& AdvertisementTableViewCell::leftButton() const { return m_parts->leftButton(); }
const std::shared_ptr<UIImageView>& AdvertisementTableViewCell::giftIcon() const { return m_parts->giftIcon(); }
const std::shared_ptr<UIImageView>& AdvertisementTableViewCell::liveIcon() const { return m_parts->liveIcon(); }
