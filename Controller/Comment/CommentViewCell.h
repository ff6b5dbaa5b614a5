#pragma once

#include "Model/Comment/Comment.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class UIImageView;
class UILabel;

// The row of one comment in the comment lists: nickname and area on top,
// the time under them, the content below, a separator line at the bottom.
// Owners size the row with cellHeightWithContent plus their own fixed part.
class CommentViewCell : public UITableViewCell {
public:
    static constexpr const char* reuseIdentifier = "CommentViewCell";
    // What a list adds to the content's height for a row.
    static constexpr CGFloat fixedRowPart = 81;

    static std::shared_ptr<CommentViewCell> loadFromXib();
    CommentViewCell();

    // Shows the comment; the comment already shown changes nothing.
    void loadDataWithModel(const std::shared_ptr<Comment>& model);

    // The content's height in the system font of 15 wrapped within 300
    // points; 15 for no content.
    static CGFloat cellHeightWithContent(const std::string& content);
    // The text's width in the system font of 14 within 200 points; 0 for
    // no text.
    static CGFloat labelWidthWithContent(const std::string& content);
    // At most 10 characters, longer texts cut with "...".
    static std::string shortenedText(const std::string& text);

    const std::shared_ptr<UILabel>& nickNameLabel() const { return m_nickNameLabel; }
    const std::shared_ptr<UILabel>& timeLabel() const { return m_timeLabel; }
    const std::shared_ptr<UILabel>& areaLabel() const { return m_areaLabel; }
    const std::shared_ptr<UILabel>& contentLabel() const { return m_contentLabel; }
    const std::shared_ptr<UIImageView>& lineView() const { return m_lineView; }
    const std::shared_ptr<Comment>& comment() const { return m_comment; }

private:
    std::shared_ptr<UILabel> m_nickNameLabel;
    std::shared_ptr<UILabel> m_timeLabel;
    std::shared_ptr<UILabel> m_areaLabel;
    std::shared_ptr<UILabel> m_contentLabel;
    std::shared_ptr<UIImageView> m_lineView;
    std::shared_ptr<Comment> m_comment;
};
