#pragma once

#include "platform/ui/UICollectionViewCell.h"

#include <cstdint>
#include <memory>

class Game;
class QGDownloadButton;
class UIImageView;
class UILabel;

// The game card of the games home grids, the must-play list and a detail
// page's similar games: icon in its frame, name, size, a score ribbon on
// the corner and the download-or-subscribe button. The card keeps nothing
// of the game but what its button keeps.
class WPayCollectionViewCell : public UICollectionViewCell {
public:
    static constexpr const char* kInterfaceFile = "WPayCollectionViewCell";

    explicit WPayCollectionViewCell(const CGRect& frame = CGRectMake(0, 0, 106, 155));

    void setModel(const std::shared_ptr<Game>& game);
    // "%@分" with the last character in a small bold font.
    void setGameScore(int64_t score);

    const std::shared_ptr<UIImageView>& icon() const { return m_icon; }
    const std::shared_ptr<UIImageView>& iconBk() const { return m_iconBk; }
    const std::shared_ptr<UIView>& line() const { return m_line; }
    const std::shared_ptr<UILabel>& sizeLabel() const { return m_sizeLabel; }
    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<UILabel>& jiaobiao() const { return m_jiaobiao; }
    const std::shared_ptr<QGDownloadButton>& downloadButton() const { return m_downloadButton; }

    void layoutSubviews() override;

private:
    std::shared_ptr<UIImageView> m_icon;
    std::shared_ptr<UIImageView> m_iconBk;
    std::shared_ptr<UIView> m_line;
    std::shared_ptr<UILabel> m_sizeLabel;
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<UILabel> m_jiaobiao;
    std::shared_ptr<QGDownloadButton> m_downloadButton;
    // The ribbon's offsets from the card's corner.
    CGFloat m_numLabelTop = 0;
    CGFloat m_numLabelLeft = 5;
};
