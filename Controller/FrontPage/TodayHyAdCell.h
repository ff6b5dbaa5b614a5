#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

class HyAd;
class UIButton;
class UIImageView;
class UILabel;

// An ad of the ad server among the front page's news: picture, title, the
// ad badge and, for a game download ad, the download button.
class TodayHyAdCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TodayHyAdCell";

    TodayHyAdCell();

    void setAd(const std::shared_ptr<HyAd>& ad);
    const std::shared_ptr<HyAd>& ad() const { return m_ad; }
    // YES shows the button and narrows the title; NO only stores the flag.
    void setIsDownload(bool isDownload);
    bool isDownload() const { return m_isDownload; }
    void btnHideen(bool hidden);
    void clickDownload();

    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<UIImageView>& iconImg() const { return m_iconImg; }
    const std::shared_ptr<UIButton>& orBtn() const { return m_orBtn; }

private:
    bool m_isDownload = false;
    std::shared_ptr<HyAd> m_ad;
    std::shared_ptr<UIImageView> m_iconImg;
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<UIImageView> m_adMark;
    std::shared_ptr<UIButton> m_orBtn;
};
