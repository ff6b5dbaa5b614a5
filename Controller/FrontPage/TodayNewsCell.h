#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>

class FitSizeImageView;
class NewsDetail;
class UIButton;
class UIImageView;
class UILabel;

// A news row of the front page: the title (grey once read), the comment
// number the owner puts into commentLabel, the picture (with a play mark
// for a video news) and, for a news about a game, a button that downloads
// or subscribes to the game. TodayNewsTextCell is the same row without the
// picture.
class TodayNewsCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TodayNewsCell";

    TodayNewsCell();

    void setNews(const std::shared_ptr<NewsDetail>& news);
    const std::shared_ptr<NewsDetail>& news() const { return m_news; }

    // YES puts the button into the state; NO only stores the flag.
    void setIsDownload(bool isDownload);
    void setIsSubscribe(bool isSubscribe);
    void setIsSubscribeSucess(bool isSubscribeSucess);
    bool isDownload() const { return m_isDownload; }
    bool isSubscribe() const { return m_isSubscribe; }
    bool isSubscribeSucess() const { return m_isSubscribeSucess; }
    // YES hides the button and widens the title.
    void btnHideen(bool hidden);
    void changeLabelFrame();
    void clickDownload();
    // The comment number beside its mark; without comments (0) neither shows.
    void showCommentCount(int count);

    const std::shared_ptr<UIImageView>& commentMark() const { return m_commentMark; }
    const std::shared_ptr<UILabel>& commentLabel() const { return m_commentLabel; }
    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<FitSizeImageView>& iconImageView() const { return m_iconImageView; }
    const std::shared_ptr<UIImageView>& playImageView() const { return m_playImageView; }
    const std::shared_ptr<UIButton>& orBtn() const { return m_orBtn; }

protected:
    TodayNewsCell(const char* reuseIdentifier, bool withPicture);

private:
    bool isDownloadItem() const;
    bool isSubscribeItem() const;
    double titleLeft() const;
    void showButton(int style, const std::string& title, const std::string& count, bool enabled);

    bool m_withPicture;
    bool m_isDownload = false;
    bool m_isSubscribe = false;
    bool m_isSubscribeSucess = false;
    std::shared_ptr<NewsDetail> m_news;
    std::shared_ptr<UIImageView> m_commentMark;
    std::shared_ptr<UILabel> m_commentLabel;
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<FitSizeImageView> m_iconImageView;
    std::shared_ptr<UIImageView> m_playImageView;
    std::shared_ptr<UIButton> m_orBtn;
};
