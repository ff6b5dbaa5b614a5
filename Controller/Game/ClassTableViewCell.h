#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class QGGameDetail;
class UIButton;
class UIImageView;
class UILabel;

// A game of a category's list: icon, name (red with a promotion badge when
// promoted), gift and live badges, size, score, download and subscription
// counts, and the download-or-subscribe button whose action the list adds.
class ClassTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QGClassCell";

    ClassTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    // Nothing for no game.
    void updateCellContain(const std::shared_ptr<QGGameDetail>& game);
    void setDownloadButtonDownloadStyle();
    // "%.1fMB", or "未知" without a size or a store package.
    static std::string sizeText(const QGGameDetail& game);

    const std::shared_ptr<QGGameDetail>& game() const { return m_game; }
    const std::shared_ptr<UIImageView>& tuiguangImageView() const { return m_tuiguangImageView; }
    const std::shared_ptr<UIImageView>& iconImageView() const { return m_iconImageView; }
    const std::shared_ptr<UIImageView>& iconGiftImageView() const { return m_iconGiftImageView; }
    const std::shared_ptr<UIImageView>& iconLiveImageView() const { return m_iconLiveImageView; }
    const std::shared_ptr<UILabel>& gameNameLabel() const { return m_gameNameLabel; }
    const std::shared_ptr<UILabel>& gameSizeLabel() const { return m_gameSizeLabel; }
    const std::shared_ptr<UILabel>& gameNoticeLabel() const { return m_gameNoticeLabel; }
    const std::shared_ptr<UILabel>& gameDownloadLabel() const { return m_gameDownloadLabel; }
    const std::shared_ptr<UILabel>& gameScoreLabel() const { return m_gameScoreLabel; }
    const std::shared_ptr<UIButton>& downloadButton() const { return m_downloadButton; }

private:
    std::shared_ptr<QGGameDetail> m_game;
    std::shared_ptr<UIImageView> m_tuiguangImageView;
    std::shared_ptr<UIImageView> m_iconImageView;
    std::shared_ptr<UIImageView> m_iconGiftImageView;
    std::shared_ptr<UIImageView> m_iconLiveImageView;
    std::shared_ptr<UILabel> m_gameNameLabel;
    std::shared_ptr<UILabel> m_gameSizeLabel;
    std::shared_ptr<UILabel> m_gameNoticeLabel;
    std::shared_ptr<UILabel> m_gameDownloadLabel;
    std::shared_ptr<UILabel> m_gameScoreLabel;
    std::shared_ptr<UIButton> m_downloadButton;
};
