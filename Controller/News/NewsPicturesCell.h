#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

class NewsDetail;
class UIImageView;
class UILabel;

// A news row laid out for a picture set: title, picture and badge. No list
// shows it yet, so filling it leaves its views as they are.
class NewsPicturesCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "NewsPicturesCell";

    NewsPicturesCell();
    static std::shared_ptr<NewsPicturesCell> loadFromXib() { return std::make_shared<NewsPicturesCell>(); }

    void loadDataWithModel(const NewsDetail& news);
    void layoutSubviews() override;

    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIImageView>& picView() const { return m_picView; }
    const std::shared_ptr<UIImageView>& topicView() const { return m_topicView; }

private:
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIImageView> m_picView;
    std::shared_ptr<UIImageView> m_topicView;
};
