#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

class UIButton;
class UIImageView;
class UILabel;

// A numbered row of a game ranking: the rank badge (a medal for the first
// three, a plain badge with the number below them), the icon, the name, the
// introduction and the heat. The list fills everything but the rank.
class GameRankCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "GameRankCell";

    GameRankCell();
    static std::shared_ptr<GameRankCell> loadFromXib() { return std::make_shared<GameRankCell>(); }

    // 1 for the first.
    void setRank(long rank);
    void layoutSubviews() override;

    const std::shared_ptr<UIImageView>& rankBgImageView() const { return m_rankBgImageView; }
    const std::shared_ptr<UILabel>& rankLabel() const { return m_rankLabel; }
    const std::shared_ptr<UIView>& subContentView() const { return m_subContentView; }
    const std::shared_ptr<UIImageView>& iconImageView() const { return m_iconImageView; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UILabel>& contentLabel() const { return m_contentLabel; }
    const std::shared_ptr<UILabel>& viewLabel() const { return m_viewLabel; }
    const std::shared_ptr<UIButton>& subscribeBtn() const { return m_subscribeBtn; }

private:
    std::shared_ptr<UIImageView> m_rankBgImageView;
    std::shared_ptr<UILabel> m_rankLabel;
    std::shared_ptr<UIView> m_subContentView;
    std::shared_ptr<UIImageView> m_iconImageView;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_contentLabel;
    std::shared_ptr<UILabel> m_viewLabel;
    std::shared_ptr<UIButton> m_subscribeBtn;
};
