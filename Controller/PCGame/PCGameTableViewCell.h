#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>

class PCGameModel;
class UIImageView;
class UILabel;

// The row of the older PC-game list and of the search panes: logo, name,
// current stage, heat, the place on a corner badge and the gift, live and
// recommendation marks, which the list turns on from its dictionaries
// keyed by game code.
class PCGameTableViewCell : public UITableViewCell {
public:
    static constexpr CGFloat kHeight = 90;

    PCGameTableViewCell();
    static std::shared_ptr<PCGameTableViewCell> loadFromXib();

    void awakeFromNib();
    void setDataWithModel_withRow(const std::shared_ptr<PCGameModel>& model, long row);
    void hiddenJiaoBiao();
    // A mark shows exactly when the dictionary holds the game's code.
    void canShowLiBaoWithDic(const Dictionary& games);
    void canshowLiveWithDic(const Dictionary& games);
    void canshowTuiJianWithDic(const Dictionary& games);
    void drawRect(const CGRect& rect) override;
    void layoutSubviews() override;

    const std::shared_ptr<PCGameModel>& model() const { return m_model; }
    const std::shared_ptr<UIImageView>& gameIconImg() const { return m_gameIconImg; }
    const std::shared_ptr<UILabel>& gameNameLabel() const { return m_gameNameLabel; }
    const std::shared_ptr<UILabel>& ceshiLabel() const { return m_ceshiLabel; }
    const std::shared_ptr<UILabel>& reDuLabel() const { return m_reDuLabel; }
    const std::shared_ptr<UIImageView>& dengjiImg() const { return m_dengjiImg; }
    const std::shared_ptr<UILabel>& paihangLabel() const { return m_paihangLabel; }
    const std::shared_ptr<UIImageView>& liBaoImg() const { return m_liBaoImg; }
    const std::shared_ptr<UIImageView>& zhiBoImg() const { return m_zhiBoImg; }
    const std::shared_ptr<UIImageView>& tuiJianImg() const { return m_tuiJianImg; }

private:
    bool holdsGame(const Dictionary& games) const;

    std::shared_ptr<PCGameModel> m_model;
    std::shared_ptr<UIImageView> m_gameIconImg;
    std::shared_ptr<UILabel> m_gameNameLabel;
    std::shared_ptr<UILabel> m_ceshiLabel;
    std::shared_ptr<UILabel> m_reDuLabel;
    std::shared_ptr<UIImageView> m_dengjiImg;
    std::shared_ptr<UILabel> m_paihangLabel;
    std::shared_ptr<UIImageView> m_liBaoImg;
    std::shared_ptr<UIImageView> m_zhiBoImg;
    std::shared_ptr<UIImageView> m_tuiJianImg;
};
