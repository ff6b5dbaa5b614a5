#pragma once

#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>
#include <string>

class PCGameDeatilsModel;
class UIButton;
class UIViewController;

// The detail page's "浏览更多新闻" and "浏览更多评论" rows: one button that
// opens the game's news list or the comments of its topic.
class LookMoreCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "LookMoreCell";
    static constexpr long kMoreNews = 9;
    static constexpr long kMoreComments = 13;

    LookMoreCell();
    static std::shared_ptr<LookMoreCell> loadFromXib() { return std::make_shared<LookMoreCell>(); }

    void cellWithData(const std::shared_ptr<PCGameDeatilsModel>& row);
    void setCommentID(const std::string& commentID) { m_commentID = commentID; }
    void lookMoreList();

    // Where the cell pushes the screens it opens.
    std::function<void(const std::shared_ptr<UIViewController>&)> openScreen;

    const std::shared_ptr<UIButton>& lookMoreBtn() const { return m_lookMoreBtn; }

private:
    std::shared_ptr<UIButton> m_lookMoreBtn;
    std::shared_ptr<PCGameDeatilsModel> m_dataModel;
    std::string m_commentID;
};
