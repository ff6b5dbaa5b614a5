#pragma once

#include "Controller/Strategy/StrategyRowMarks.h"
#include "platform/foundation/Value.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class StrategyDetailInfo;
class UIImageView;
class UILabel;

// The base of the rows of a zone in the strategy lists: on a white panel the
// zone's icon, its name with the marks after it (gift, live, game
// recommendation), its introduction and a line below that. What sits left of
// the icon and the button at the right end are the subclass's. The panel
// takes the row's width, narrower than the screen beside an index strip.
class StrategyRowCell : public UITableViewCell {
public:
    static constexpr CGFloat kHeight = 85;

    // Draws the row's button for the zone's state.
    virtual void setSubscribeBtnImage() = 0;

    void layoutSubviews() override;

    const std::shared_ptr<StrategyDetailInfo>& strategy() const { return m_strategy; }
    const std::shared_ptr<UIImageView>& iconImageView() const { return m_iconImageView; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UILabel>& contentLabel() const { return m_contentLabel; }
    const std::shared_ptr<UIImageView>& giftImageView() const { return m_giftImageView; }
    const std::shared_ptr<UIImageView>& liveImageView() const { return m_liveImageView; }
    const std::shared_ptr<UIImageView>& recommendImageView() const { return m_recommendImageView; }

protected:
    struct Layout {
        CGRect icon;
        CGFloat iconCornerRadius = 15;
        bool iconBorder = true;
        // Where the name, the introduction and the line below start.
        CGFloat textX = 85;
        // The introduction ends this far from the row's right end.
        CGFloat introductionRightInset = 80;
        const char* introductionColor = "#5d5d5d";
        const char* lineBelowColor = "#ef6139";
        CGPoint recommendMark;
    };

    StrategyRowCell(const char* reuseIdentifier, const Layout& layout);

    // Adds the button at the row's right end, which stays there at any width.
    void addTrailingButton(const std::shared_ptr<UIView>& button);

    static UIColor hexColor(const char* hex);
    // A hidden picture of the given frame.
    static std::shared_ptr<UIImageView> mark(const char* picture, CGRect frame);
    // "N人订阅" with the zone's "gameSubCount" in the live dictionary.
    static std::string subscriberCountText(const Dictionary& lives, const std::string& code);

    // The icon, the name (its label sized to `measured`), the name's
    // colour and mark for a game recommendation, and the introduction.
    void showZone(const StrategyDetailInfo& zone, const std::string& title, const std::string& measured, CGFloat measureWidth, bool recommended);
    // Places the shown marks `beforeTitleEnd` points before the name
    // label's right end.
    void placeMarks(const StrategyRowMarks::Marks& marks, CGFloat beforeTitleEnd);
    // Subscribes or unsubscribes the zone and redraws the button; an
    // unsubscription that went through is told with a toast. Whether a
    // subscription went through, for the subclass to tell and report.
    bool subscribeZone(bool flag);

    std::shared_ptr<StrategyDetailInfo> m_strategy;
    std::shared_ptr<UIView> m_subContentView;
    std::shared_ptr<UIImageView> m_iconImageView;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_contentLabel;
    std::shared_ptr<UILabel> m_lineBelowLabel;
    std::shared_ptr<UIImageView> m_giftImageView;
    std::shared_ptr<UIImageView> m_liveImageView;
    std::shared_ptr<UIImageView> m_recommendImageView;
};
