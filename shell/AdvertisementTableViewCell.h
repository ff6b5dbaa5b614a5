/*
 * Declares a table row that shows an AdCardContent and hands its two button taps to blocks set by
 * the owner. Create it with loadFromXib, because a cell made by the constructor alone has its
 * buttons unconnected. The blocks stay in place when showContent is called for another item, so a
 * reused cell keeps them until they are replaced.
 */
#pragma once

#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>
#include <string>

struct AdCardContent;

class UIButton;
class UIImageView;
class UILabel;
class VideoCommentADInfoView;

// An ad or recommendation row: the parts of VideoCommentADInfoView, whose
// left and right buttons call the cell's blocks with the cell.
class AdvertisementTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AdvertisementTableViewCell";
    using ButtonBlock = std::function<void(AdvertisementTableViewCell& cell)>;

    explicit AdvertisementTableViewCell(const std::string& reuseIdentifier = kReuseIdentifier);
    static std::shared_ptr<AdvertisementTableViewCell> loadFromXib(const std::string& reuseIdentifier = kReuseIdentifier);

    void showContent(const AdCardContent& content);

    void leftButtonPressed();
    void rightButtonPressed();
    void layoutSubviews() override;

    // Replaces the earlier block; an empty one turns the tap into a no-op.
    void setDidTapLeftButton(ButtonBlock block) { m_didTapLeftButton = std::move(block); }
    void setDidTapRightButton(ButtonBlock block) { m_didTapRightButton = std::move(block); }

    const std::shared_ptr<UIImageView>& iconImageView() const;
    const std::shared_ptr<UILabel>& titleLabel() const;
    const std::shared_ptr<UILabel>& introduceLabel() const;
    const std::shared_ptr<UIButton>& rightButton() const;
    const std::shared_ptr<UIButton>& leftButton() const;
    const std::shared_ptr<UIImageView>& giftIcon() const;
    const std::shared_ptr<UIImageView>& liveIcon() const;

private:
    // Set in the constructor and used without a null check by the layout, content and accessor
    // methods.
    std::shared_ptr<VideoCommentADInfoView> m_parts;
    ButtonBlock m_didTapLeftButton;
    ButtonBlock m_didTapRightButton;
};
