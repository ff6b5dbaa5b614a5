/*
 * Declares a one-label row that cellWithData can refill again and again, as the text is all it
 * changes from use to use.
 */
#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class UILabel;

// A heading row of the detail page ("新闻资讯", "热门评论").
class TitleCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TitleCell";

    TitleCell();
    static std::shared_ptr<TitleCell> loadFromXib() { return std::make_shared<TitleCell>(); }

    void cellWithData(const std::string& title);

    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }

private:
    std::shared_ptr<UILabel> m_titleLabel;
};
