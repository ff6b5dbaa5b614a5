#pragma once

#include "platform/ui/UIControl.h"

#include <memory>
#include <string>

class QGGameDetail;
class UIButton;
class UIImageView;
class UILabel;

// A recommended-game tile: icon, name, a score ribbon, size and a download
// or subscribe button. Its tag minus 9999 is the place reported for it.
class GameDetailFooterViewCell : public UIControl {
public:
    static constexpr long kTagBase = 9999;

    explicit GameDetailFooterViewCell(const CGRect& frame = CGRectMake(0, 0, 106, 150));

    // Nothing for no record or the record already shown.
    void updateCellContain(const std::shared_ptr<QGGameDetail>& game);
    void downloadGame();
    // "%.1fMB", or "未知" without a size or a store package.
    static std::string sizeText(const QGGameDetail& game);

    const std::shared_ptr<QGGameDetail>& game() const { return m_game; }
    const std::shared_ptr<UIButton>& downloadButton() const { return m_downloadButton; }
    const std::shared_ptr<UIImageView>& iconImage() const { return m_iconImage; }
    const std::shared_ptr<UILabel>& gameNameLabel() const { return m_gameNameLabel; }
    const std::shared_ptr<UILabel>& gameScoreLabel() const { return m_gameScoreLabel; }
    const std::shared_ptr<UILabel>& gameDownCountLabel() const { return m_gameDownCountLabel; }
    const std::shared_ptr<UILabel>& gameSizeLabel() const { return m_gameSizeLabel; }

private:
    void restyleButton();

    std::shared_ptr<QGGameDetail> m_game;
    std::shared_ptr<UIButton> m_downloadButton;
    std::shared_ptr<UIImageView> m_iconImage;
    std::shared_ptr<UILabel> m_gameNameLabel;
    std::shared_ptr<UILabel> m_gameScoreLabel;
    std::shared_ptr<UILabel> m_gameDownCountLabel;
    std::shared_ptr<UILabel> m_gameSizeLabel;
};
