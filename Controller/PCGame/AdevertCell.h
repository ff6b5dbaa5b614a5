#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

class HyAd;
class UIImageView;

// The detail page's ad row: the ad's picture across the row. The page
// handles the tap.
class AdevertCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AdevertCell";

    AdevertCell();
    static std::shared_ptr<AdevertCell> loadFromXib() { return std::make_shared<AdevertCell>(); }

    void cellWithData(const HyAd& ad);

    const std::shared_ptr<UIImageView>& bigImageView() const { return m_bigImageView; }

private:
    std::shared_ptr<UIImageView> m_bigImageView;
};
