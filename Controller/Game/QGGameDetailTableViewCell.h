#pragma once

#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>
#include <string>

class QGGameDetail;
class QGGameScreenshotsScrollView;
class UIButton;
class UILabel;
class UIView;

// The information row of a game's detail page: a stack of sections, each
// 0 high without data: the screenshot strip, the developer line, the test
// schedule, the newest server openings, the review link, the introduction
// (expandable), lives, videos and similar games. The row's height is the
// record's contentCellHeight, which adds up these same heights.
class QGGameDetailTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QGGameDetailCell";
    using IntroduceExpandBlock = std::function<void(double extraHeight)>;

    QGGameDetailTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    // Keeps the record and rebuilds every section from it; an expanded
    // introduction (the record's introduceExpand) is left as it is.
    void setModel(const std::shared_ptr<QGGameDetail>& game);
    const std::shared_ptr<QGGameDetail>& gameDetail() const { return m_gameDetail; }
    void setIntroduceExpandBlock(IntroduceExpandBlock block) { m_introduceExpandBlock = std::move(block); }

    // The more buttons, by their current title.
    void gameDetailLoadMore(UIButton& sender);
    // The review link: the game's review articles.
    void btnEvaluationClicked();
    // "yyyy-MM-dd HH:mm" of a seconds text.
    static std::string timestampToMonthTimeString(const std::string& seconds);

    const std::shared_ptr<QGGameScreenshotsScrollView>& gameScreenshots() const { return m_gameScreenshots; }
    const std::shared_ptr<UILabel>& comparyLabel() const { return m_comparyLabel; }
    const std::shared_ptr<UIView>& testTimeView() const { return m_testTimeView; }
    const std::shared_ptr<UIView>& serverListView() const { return m_serverListView; }
    const std::shared_ptr<UIView>& evaluationView() const { return m_evaluationView; }
    const std::shared_ptr<UIView>& introductionView() const { return m_introductionView; }
    const std::shared_ptr<UILabel>& introductionLabel() const { return m_introductionLabel; }
    const std::shared_ptr<UIView>& liveView() const { return m_liveView; }
    const std::shared_ptr<UIView>& videoView() const { return m_videoView; }
    const std::shared_ptr<UIView>& recommendView() const { return m_recommendView; }

    void layoutSubviews() override;

private:
    void testTimeSetup();
    void serverListSetup();
    void evaluationSetup();
    void introductionSetup();
    void liveAndVideoViewSetup();
    void recommendListSetup();
    std::shared_ptr<UIView> createTitleView(const std::string& title) const;
    std::shared_ptr<UIView> lineView(double y) const;
    std::shared_ptr<UIButton> moreButton(const CGRect& frame, const std::string& title);
    double introductionTextHeight() const;

    std::shared_ptr<QGGameDetail> m_gameDetail;
    IntroduceExpandBlock m_introduceExpandBlock;
    std::shared_ptr<QGGameScreenshotsScrollView> m_gameScreenshots;
    std::shared_ptr<UILabel> m_comparyLabel;
    std::shared_ptr<UIView> m_comparyLine;
    std::shared_ptr<UIView> m_testTimeView;
    std::shared_ptr<UIView> m_serverListView;
    std::shared_ptr<UIView> m_evaluationView;
    std::shared_ptr<UIView> m_introductionView;
    std::shared_ptr<UILabel> m_introductionLabel;
    std::shared_ptr<UIButton> m_introductionButton;
    std::shared_ptr<UIView> m_liveView;
    std::shared_ptr<UIView> m_videoView;
    std::shared_ptr<UIView> m_recommendView;

    double m_imagesViewHeight = 0;
    double m_testTimeViewHeight = 0;
    double m_serverListViewHeight = 0;
    double m_evaluationViewHeight = 0;
    double m_introductionViewHeight = 100;
    double m_introductionLabelHeight = 67;
    double m_liveViewHeight = 0;
    double m_videoViewHeight = 0;
    double m_recommendViewHeight = 0;
};
