#pragma once

#include "Model/Comment/Comment.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class UILabel;

// The comment row of the video comment lists: the writer, the area right
// after the name (when there is one), the time and the comment.
class CommentCell : public UITableViewCell {
public:
    static std::shared_ptr<CommentCell> loadFromXib();
    CommentCell();

    void loadDataWithModel(const std::shared_ptr<Comment>& model);
    static std::optional<std::string> getCommentDate(double milliseconds);

    const std::shared_ptr<UILabel>& userLabel() const { return m_userLabel; }
    const std::shared_ptr<UILabel>& areaLabel() const { return m_areaLabel; }
    const std::shared_ptr<UILabel>& timeLabel() const { return m_timeLabel; }
    const std::shared_ptr<UILabel>& commnetLabel() const { return m_commnetLabel; }

private:
    std::shared_ptr<UILabel> m_userLabel;
    std::shared_ptr<UILabel> m_areaLabel;
    std::shared_ptr<UILabel> m_timeLabel;
    std::shared_ptr<UILabel> m_commnetLabel;
};
