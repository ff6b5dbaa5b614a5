/*
 * Declares a table row that acts on stored data: cellWithDta keeps the detail and the gifts, and
 * ifBookGame and ifHaveGift work on them, so it has to come first.
 */
#pragma once

#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class GiftList;
class PCDetailModel;
class UIButton;
class UIViewController;

// The detail page's bar of the subscribe button and the gift button with
// its count of gifts.
class ThreeBtnCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ThreeBtnCell";

    ThreeBtnCell();
    static std::shared_ptr<ThreeBtnCell> loadFromXib() { return std::make_shared<ThreeBtnCell>(); }

    void cellWithDta(const std::shared_ptr<PCDetailModel>& detail, const std::shared_ptr<GiftList>& gifts);
    void ifBookGame();
    void ifHaveGift();

    // Called with the gift screen when the gift button is tapped, so the owner decides how to show
    // it; while it is empty, the tap does nothing.
    std::function<void(const std::shared_ptr<UIViewController>&)> openScreen;

    const std::shared_ptr<UIButton>& bookButton() const { return m_bookButton; }
    const std::shared_ptr<UIButton>& giftButton() const { return m_giftButton; }
    const std::shared_ptr<UIButton>& giftCount() const { return m_giftCount; }

private:
    void showSubscribed();

    std::shared_ptr<PCDetailModel> m_pcModel;
    std::shared_ptr<GiftList> m_giftListArray;
    std::shared_ptr<UIButton> m_bookButton;
    std::shared_ptr<UIButton> m_giftButton;
    std::shared_ptr<UIButton> m_giftCount;
};
