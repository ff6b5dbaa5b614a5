#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class NewsDetail;
class UIImageView;
class UILabel;

// A news row without a picture: the title in its read colour and the
// badges. The list that shows it fills the time label (with a date or a
// comment count) and may hide the time icon or the separator.
class NewsTextCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TextCell";

    NewsTextCell();
    static std::shared_ptr<NewsTextCell> loadFromXib() { return std::make_shared<NewsTextCell>(); }

    // The read flag is not consulted: the shared read marks decide.
    void loadDataWithModel_isRead(const NewsDetail& news, bool isRead);
    // A "yyyy-MM-dd HH:mm:ss" time as the lists show it: "刚刚", minutes or
    // hours ago on the same day, "M月d日" on another day of the year (and for
    // a time to come), "yyyy年" in another year; "" for no time.
    static std::string getNewsDate(const std::string& date);
    void layoutSubviews() override;

    bool isUsedByHeadPage = false;

    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIImageView>& topicView() const { return m_topicView; }
    const std::shared_ptr<UIImageView>& subTopicView() const { return m_subTopicView; }
    const std::shared_ptr<UILabel>& timeLabel() const { return m_timeLabel; }
    const std::shared_ptr<UIImageView>& timeIconView() const { return m_timeIconView; }
    const std::shared_ptr<UIView>& spLine() const { return m_spLine; }

private:
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIImageView> m_topicView;
    std::shared_ptr<UIImageView> m_subTopicView;
    std::shared_ptr<UILabel> m_timeLabel;
    std::shared_ptr<UIImageView> m_timeIconView;
    std::shared_ptr<UIView> m_spLine;
};
