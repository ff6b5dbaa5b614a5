#pragma once

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>

class Game;
class QGDownloadButton;
class UIImageView;
class UILabel;

// A row of the mobile rank lists: rank number (on a mark for the first
// three), icon, name with gift, live and promotion marks, category, size,
// the list's own value with its caption, and the download button.
class QGGameTopTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cell";
    static constexpr CGFloat kRowHeight = 85;

    QGGameTopTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    // Nothing for no game.
    void setModel(const std::shared_ptr<Game>& model);
    // The row's place: "01" to "99", then nothing.
    void setNum(const NSIndexPath& indexPath);
    void setValueTitle(const std::string& title) { m_valueTitle = title; }
    void setGameValue(int64_t value);
    // The size with its two-letter unit in a small bold font.
    void setGameSize(const std::string& size);

    const std::shared_ptr<UIImageView>& icon() const { return m_icon; }
    const std::shared_ptr<UIImageView>& logo() const { return m_logo; }
    const std::shared_ptr<UILabel>& numLabel() const { return m_numLabel; }
    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<UILabel>& typeLabel() const { return m_typeLabel; }
    const std::shared_ptr<UILabel>& sizeLabel() const { return m_sizeLabel; }
    const std::shared_ptr<UILabel>& valueLabel() const { return m_valueLabel; }
    const std::shared_ptr<QGDownloadButton>& downloadButton() const { return m_downloadButton; }
    const std::shared_ptr<UIImageView>& gift() const { return m_gift; }
    const std::shared_ptr<UIImageView>& live() const { return m_live; }
    const std::shared_ptr<UIImageView>& tuiguang() const { return m_tuiguang; }

private:
    std::shared_ptr<UIImageView> m_icon;
    std::shared_ptr<UIImageView> m_logo;
    std::shared_ptr<UILabel> m_numLabel;
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<UILabel> m_typeLabel;
    std::shared_ptr<UILabel> m_sizeLabel;
    std::shared_ptr<UILabel> m_valueLabel;
    std::shared_ptr<QGDownloadButton> m_downloadButton;
    std::shared_ptr<UIImageView> m_gift;
    std::shared_ptr<UIImageView> m_live;
    std::shared_ptr<UIImageView> m_tuiguang;
    std::string m_valueTitle;
};
