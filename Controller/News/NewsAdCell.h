#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

class HyAd;
class UIImageView;
class UILabel;

// A list ad of the news lists: the ad's picture and title. Filling it counts
// the ad shown once per ad record, however often the row is redrawn.
class NewsAdCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "NewsAdCell";

    NewsAdCell();
    static std::shared_ptr<NewsAdCell> loadFromXib() { return std::make_shared<NewsAdCell>(); }

    void loadDataWithModel(const std::shared_ptr<HyAd>& ad);
    void layoutSubviews() override;

    const std::shared_ptr<HyAd>& ad() const { return m_ad; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIImageView>& imageButton() const { return m_imageButton; }

private:
    std::shared_ptr<HyAd> m_ad;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIImageView> m_imageButton;
    std::shared_ptr<UIImageView> m_adMark;
};
