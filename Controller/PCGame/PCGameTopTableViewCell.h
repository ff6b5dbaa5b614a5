#pragma once

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>

class PCGameModel;
class UIImageView;
class UILabel;

// The row of the rank screen's PC tab: a two-digit place with a medal for
// the first three, the logo, the name with its gift and live marks, the
// current stage and a value line.
class PCGameTopTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PcCell";
    static constexpr CGFloat kHeight = 85;

    PCGameTopTableViewCell();
    // A row registered with a table: made as from its interface file.
    PCGameTopTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
    static std::shared_ptr<PCGameTopTableViewCell> loadFromXib();

    void awakeFromNib();
    void setNum(const NSIndexPath& indexPath);
    void setModel(const std::shared_ptr<PCGameModel>& model);
    void setGameDate(const PCGameModel& model);
    void setGameValue(long value);

    void setValueTitle(std::string title) { m_valueTitle = std::move(title); }
    void setIsGift(bool gift) { m_isGift = gift; }
    void setIsLive(bool live) { m_isLive = live; }

    const std::shared_ptr<UIImageView>& icon() const { return m_icon; }
    const std::shared_ptr<UILabel>& numLabel() const { return m_numLabel; }
    const std::shared_ptr<UIImageView>& logo() const { return m_logo; }
    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<UILabel>& dateLabel() const { return m_dateLabel; }
    const std::shared_ptr<UILabel>& valueLabel() const { return m_valueLabel; }
    const std::shared_ptr<UIImageView>& gift() const { return m_gift; }
    const std::shared_ptr<UIImageView>& live() const { return m_live; }
    const std::shared_ptr<UIImageView>& tuiguang() const { return m_tuiguang; }

private:
    std::shared_ptr<UIImageView> m_icon;
    std::shared_ptr<UILabel> m_numLabel;
    std::shared_ptr<UIImageView> m_logo;
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<UILabel> m_dateLabel;
    std::shared_ptr<UILabel> m_valueLabel;
    std::shared_ptr<UIImageView> m_gift;
    std::shared_ptr<UIImageView> m_live;
    std::shared_ptr<UIImageView> m_tuiguang;
    std::string m_valueTitle;
    bool m_isGift = false;
    bool m_isLive = false;
};
