#pragma once

#include "platform/ui/UITableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>

class Gift;
class UIImageView;
class UILabel;
class UIView;

// One gift of a gift list: the game's picture, the game and gift names,
// the end date, up to three tag marks after the game name, a type badge
// with the remaining or total count on the right, and in the recommended
// column a "new" mark after a gift not yet opened.
class GiftListCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "GiftListCell";
    static constexpr CGFloat kNameLeft = 82;
    static constexpr CGFloat kGameNameWidth = 204;
    static constexpr CGFloat kMarkWidth = 30;

    GiftListCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    // `interface` is the list's word ("1", "6", "5", "4", "mygift", a
    // search string, or "" for lists without one).
    void loadDataWithGift_withInterface(const std::shared_ptr<Gift>& gift, const std::string& interface);
    void hideNewTag();

    int32_t gameType() const { return m_gameType; }
    void setGameType(int32_t type) { m_gameType = type; }

    const std::shared_ptr<UIImageView>& giftPic() const { return m_giftPic; }
    const std::shared_ptr<UIImageView>& giftIconTagImageView() const { return m_giftIconTagImageView; }
    const std::shared_ptr<UIImageView>& giftIconTagPromotionImageView() const { return m_giftIconTagPromotionImageView; }
    const std::shared_ptr<UILabel>& gameNameLabel() const { return m_gameNameLabel; }
    const std::shared_ptr<UILabel>& giftNameLabel() const { return m_giftNameLabel; }
    const std::shared_ptr<UILabel>& giftEndtimeLabel() const { return m_giftEndtimeLabel; }
    const std::shared_ptr<UILabel>& residueLabel() const { return m_residueLabel; }
    const std::shared_ptr<UILabel>& stockAllLabel() const { return m_stockAllLabel; }
    const std::shared_ptr<UIImageView>& giftTypeImage(size_t index) const { return m_giftTypeImages[index]; }
    const std::shared_ptr<UIImageView>& giftTagNewImageView() const { return m_giftTagNewImageView; }
    const std::shared_ptr<UIView>& lineView() const { return m_lineView; }

private:
    void loadTagMarks(const Gift& gift);
    void loadCounts(const Gift& gift, const std::string& interface);
    void showCount(const char* caption, int64_t value);
    void showBadge(const char* image);
    bool isNewGift(const Gift& gift) const;

    int32_t m_gameType = 0;
    std::shared_ptr<UIView> m_giftPicBorderView;
    std::shared_ptr<UIImageView> m_giftPic;
    std::shared_ptr<UIImageView> m_giftIconTagImageView;
    std::shared_ptr<UIImageView> m_giftIconTagPromotionImageView;
    std::shared_ptr<UILabel> m_gameNameLabel;
    std::shared_ptr<UILabel> m_giftNameLabel;
    std::shared_ptr<UILabel> m_giftEndtimeLabel;
    std::shared_ptr<UILabel> m_residueLabel;
    std::shared_ptr<UILabel> m_stockAllLabel;
    std::shared_ptr<UIImageView> m_giftTypeImages[3];
    std::shared_ptr<UIImageView> m_giftTagNewImageView;
    std::shared_ptr<UIImageView> m_typeImageView;
    std::shared_ptr<UIView> m_lineView;
};
