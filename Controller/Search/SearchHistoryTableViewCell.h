/*
 * Declares a reusable row whose keyword is kept beside the label that shows it.
 */
#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class UIImageView;
class UILabel;

// A row of the search box's list: a magnifier and a keyword.
class SearchHistoryTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "SearchHistoryTableViewCell";

    SearchHistoryTableViewCell();
    // Builds the row in code through the constructor; no nib is read.
    static std::shared_ptr<SearchHistoryTableViewCell> loadFromXib();

    const std::string& word() const { return m_word; }
    // Change the text through here, since setting the label directly would leave word() behind.
    void setWord(const std::string& word);
    const std::shared_ptr<UILabel>& wordLabel() const { return m_wordLabel; }
    const std::shared_ptr<UIImageView>& iconImageView() const { return m_iconImageView; }

    void layoutSubviews() override;

private:
    std::string m_word;
    std::shared_ptr<UILabel> m_wordLabel;
    std::shared_ptr<UIImageView> m_iconImageView;
};
