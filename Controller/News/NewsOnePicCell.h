#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class FitSizeImageView;
class NewsDetail;
class UIImageView;
class UILabel;

// A news row with one picture (or a video picture with a play mark), the
// title in its read colour and the badges. The list that shows it puts the
// comment count into timeLabel.
class NewsOnePicCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "OnePicCell";

    NewsOnePicCell();
    static std::shared_ptr<NewsOnePicCell> loadFromXib() { return std::make_shared<NewsOnePicCell>(); }

    // The read flag is not consulted: the shared read marks decide.
    void loadDataWithModel_isRead(const NewsDetail& news, bool isRead);
    // The address of the picture's variant 140 points wide; nothing for an
    // empty address.
    static std::optional<std::string> getImageURL(const std::string& address);
    // Shows the item's picture in `picture` by the news rows' rule: a
    // topic's big picture, a video news' first video picture with the play
    // mark, else the 140-point variant of its picture (the full size as
    // fallback).
    static void showPicture(FitSizeImageView& picture, UIImageView& playMark, const NewsDetail& news);
    void setHighlighted_animated(bool highlighted, bool animated) override;
    void layoutSubviews() override;

    bool isUsedByHeadPage = false;

    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIImageView>& timeIconView() const { return m_timeIconView; }
    const std::shared_ptr<UILabel>& timeLabel() const { return m_timeLabel; }
    const std::shared_ptr<FitSizeImageView>& showImageView() const { return m_showImageView; }
    const std::shared_ptr<UIImageView>& palayImageView() const { return m_palayImageView; }
    const std::shared_ptr<UIImageView>& topicView() const { return m_topicView; }
    const std::shared_ptr<UIImageView>& subTopicView() const { return m_subTopicView; }
    const std::shared_ptr<UIView>& spLine() const { return m_spLine; }

private:
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIImageView> m_timeIconView;
    std::shared_ptr<UILabel> m_timeLabel;
    std::shared_ptr<FitSizeImageView> m_showImageView;
    std::shared_ptr<UIImageView> m_palayImageView;
    std::shared_ptr<UIImageView> m_topicView;
    std::shared_ptr<UIImageView> m_subTopicView;
    std::shared_ptr<UIView> m_spLine;
};
