#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class UIImageView;
class UILabel;

// A phone-game row laid out as its interface file has it: icon, name with
// its recommend, gift and live badges, score, size, comment and download
// counts and a rank badge. Its owner fills the outlets; it has no
// behaviour of its own.
class PhoneGameTableViewCell : public UITableViewCell {
public:
    explicit PhoneGameTableViewCell(const std::string& reuseIdentifier);

    std::shared_ptr<UIImageView> tuijianImg;
    std::shared_ptr<UIImageView> gameIconImg;
    std::shared_ptr<UIImageView> liBaoImg;
    std::shared_ptr<UIImageView> zhiBoImg;
    std::shared_ptr<UILabel> gameNameLabel;
    std::shared_ptr<UILabel> pingFenLabel;
    std::shared_ptr<UILabel> daXiaoLabel;
    std::shared_ptr<UILabel> pingLunLabel;
    std::shared_ptr<UILabel> xiaZaiLabel;
    std::shared_ptr<UIImageView> paiHangLabel;
};
