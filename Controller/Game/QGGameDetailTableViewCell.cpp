/*
 * Fills one table row with the stacked sections of a game record. setModel runs a setup step per
 * section, which stores that section's height and, when there is data, rebuilds its subviews;
 * layoutSubviews later turns the stored heights into frames from top to bottom. The "more" buttons
 * and the expand button share one handler, gameDetailLoadMore, which tells them apart by title.
 * Expanding the introduction changes the stored heights here and reports the extra height through
 * a block, so that the table's owner can record it and reload.
 */
#include "Controller/Game/QGGameDetailTableViewCell.h"

#include "Controller/Game/GameStrategyScreens.h"
#include "Controller/Game/GameTimeText.h"
#include "Controller/Game/QGGameDetailRecommendList.h"
#include "Controller/Game/QGGameDetailVideoButton.h"
#include "Controller/Game/QGGameScreenshotsScrollView.h"
#include "Controller/Game/QGGameServerListViewController.h"
#include "Model/Game/GameList.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Game/QGGameDetailList.h"
#include "Model/Video/LiveDetailList.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"

#include <algorithm>
#include <cmath>

namespace {

// Several literals below are built from this height: 58 is two rows, and 61 is a section title of
// 32 plus one header row of 29.
constexpr double kRowHeight = 29;
constexpr double kTitleHeight = 32;
// Height of the introduction label while collapsed, and also the limit above which the text gets
// an expand button.
constexpr double kCollapsedLabel = 67;
// These titles are also the keys that gameDetailLoadMore compares, so each must stay distinct and
// a button must carry exactly one of them.
constexpr const char* kExpand = "展开";
constexpr const char* kCollapse = "收起";
constexpr const char* kMoreServers = "更多";
constexpr const char* kMoreLives = "更多直播";
constexpr const char* kMoreVideos = "更多视频";

UIColor detailCellRgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

const UIColor& accent()
{
    // A function-local static is built on the first call, so no colour is created during static
    // initialisation.
    static const UIColor colour = detailCellRgb(240, 98, 57);
    return colour;
}

const UIColor& gridText()
{
    static const UIColor colour = detailCellRgb(77, 77, 77);
    return colour;
}

double screenWidth()
{
    return UIScreen::mainScreen().bounds().size.width;
}

// The grid columns of the test and server sections: three equal whole
// widths with 2 points between them, the third one point wider.
struct GridColumns {
    // On a 320 point screen this is trunc(316 / 3) = 105, so the columns start at 0, 107 and 214
    // and the wider third one ends exactly at 320.
    double width = std::trunc((screenWidth() - 4) / 3);
    CGRect column(long index, double y) const
    {
        double x = static_cast<double>(index) * (width + 2);
        return CGRectMake(x, y, index == 2 ? width + 1 : width, kRowHeight);
    }
};

std::shared_ptr<UILabel> gridLabel(const CGRect& frame, const std::string& text, double fontSize, const UIColor& color)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(detailCellRgb(243, 243, 243));
    return label;
}

// Empties a section before it is refilled, so that a second setModel does not stack new views on
// old ones. The view passed as keep is matched by address and stays in place.
void removeSubviews(UIView& view, const UIView* keep = nullptr)
{
    // Iterates over a copy, because removeFromSuperview changes the parent's own list during the
    // loop. The copy also holds a reference to each view until the loop ends.
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(view.subviews())) {
        if (subview.get() != keep)
            subview->removeFromSuperview();
    }
}

void addHeaderRow(UIView& section, double y, const char* first, const char* second, const char* third)
{
    GridColumns grid;
    const char* titles[] = { first, second, third };
    for (long index = 0; index < 3; ++index)
        section.addSubview(gridLabel(grid.column(index, y), titles[index], 12, gridText()));
}

// Pushes on the app-wide navigation controller, since the cell holds no controller of its own. A
// null screen or a missing navigation controller makes it do nothing.
void pushOnApp(const std::shared_ptr<UIViewController>& screen)
{
    auto app = AppDelegate::getAppDelegate();
    if (screen && app && app->navigationConroller())
        app->navigationConroller()->pushViewController_animated(screen, true);
}

} // namespace

// Creates the section containers once for the life of the cell; most start without a frame and get
// one in layoutSubviews. The setup methods replace only what is inside them.
QGGameDetailTableViewCell::QGGameDetailTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    double width = screenWidth();
    m_gameScreenshots = std::make_shared<QGGameScreenshotsScrollView>(CGRectMake(0, 0, width, 200));
    m_comparyLabel = std::make_shared<UILabel>(CGRectMake(15, 0, width - 30, 32));
    m_comparyLabel->setFont(UIFont::systemFontOfSize(13));
    m_comparyLabel->setTextColor(gridText());
    m_comparyLine = std::make_shared<UIView>();
    m_comparyLine->setBackgroundColor(detailCellRgb(240, 240, 240));
    m_introductionLabel = std::make_shared<UILabel>(CGRectMake(15, kTitleHeight, width - 30, kCollapsedLabel));
    m_introductionLabel->setFont(UIFont::systemFontOfSize(13));
    m_introductionLabel->setTextColor(gridText());
    m_introductionLabel->setNumberOfLines(4);
    m_introductionLabel->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    m_testTimeView = std::make_shared<UIView>();
    m_serverListView = std::make_shared<UIView>();
    m_evaluationView = std::make_shared<UIView>();
    m_introductionView = std::make_shared<UIView>();
    // The label is added once here. introductionSetup spares it when clearing the section, so it
    // is never added again.
    m_introductionView->addSubview(m_introductionLabel);
    m_liveView = std::make_shared<UIView>();
    m_videoView = std::make_shared<UIView>();
    m_recommendView = std::make_shared<UIView>();
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_gameScreenshots, m_comparyLabel, m_comparyLine, m_testTimeView,
             m_serverListView, m_evaluationView, m_introductionView, m_liveView, m_videoView, m_recommendView }) {
        // A section without data gets height 0 but may still hold subviews from an earlier record.
        // Clipping is what keeps those from showing over the sections below.
        view->setClipsToBounds(true);
        contentView()->addSubview(view);
    }
}

void QGGameDetailTableViewCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    double width = contentView()->bounds().size.width;
    double y = 0;
    m_gameScreenshots->setFrame(CGRectMake(0, y, width, m_imagesViewHeight));
    y += m_imagesViewHeight;
    double developerLine = m_imagesViewHeight > 0 ? 35 : 32;
    m_comparyLabel->setFrame(CGRectMake(15, y, width - 30, developerLine));
    // One device pixel in points, 0.5 at scale 2. The line is placed that much above the bottom
    // edge so that it stays inside the developer row.
    double pixel = 1 / UIScreen::mainScreen().scale();
    m_comparyLine->setFrame(CGRectMake(0, y + developerLine - pixel, width, pixel));
    y += developerLine;
    // The order of this table is the order on screen. A new section needs an entry here as well as
    // its own height member.
    const std::pair<const std::shared_ptr<UIView>*, double> sections[] = {
        { &m_testTimeView, m_testTimeViewHeight },
        { &m_serverListView, m_serverListViewHeight },
        { &m_evaluationView, m_evaluationViewHeight },
        { &m_introductionView, m_introductionViewHeight },
        { &m_liveView, m_liveViewHeight },
        { &m_videoView, m_videoViewHeight },
        { &m_recommendView, m_recommendViewHeight },
    };
    for (const auto& [section, height] : sections) {
        (*section)->setFrame(CGRectMake(0, y, width, height));
        y += height;
    }
    // Only the label's height varies, between the collapsed value and the one set on expansion;
    // its origin and width stay as the constructor set them.
    CGRect label = m_introductionLabel->frame();
    m_introductionLabel->setFrame(CGRectMake(label.origin.x, label.origin.y, label.size.width, m_introductionLabelHeight));
}

// A null record is stored but nothing is redrawn, so the previous content stays visible. The early
// return also matters because the setup methods below dereference m_gameDetail without checking
// it.
void QGGameDetailTableViewCell::setModel(const std::shared_ptr<QGGameDetail>& game)
{
    m_gameDetail = game;
    if (!game)
        return;
    bool hasShots = !game->screenshots.empty();
    m_imagesViewHeight = hasShots ? 200 : 0;
    m_gameScreenshots->setHidden(!hasShots);
    if (hasShots)
        m_gameScreenshots->setImages(game->screenshots);
    m_comparyLabel->setText(game->developerCompany.empty() ? std::string("这个厂商好神秘") : game->developerCompany);
    testTimeSetup();
    serverListSetup();
    evaluationSetup();
    introductionSetup();
    liveAndVideoViewSetup();
    recommendListSetup();
    setNeedsLayout();
}

// The title bar is 32 high and opaque white. Section content therefore starts at y 32, and a
// separator at y 0 has to be added after this view to be drawn above it.
std::shared_ptr<UIView> QGGameDetailTableViewCell::createTitleView(const std::string& title) const
{
    double width = screenWidth();
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, width, kTitleHeight));
    view->setBackgroundColor(UIColor::whiteColor());
    auto dot = std::make_shared<UILabel>(CGRectMake(3, 3, 15, 21));
    dot->setText("·");
    dot->setTextColor(detailCellRgb(255, 147, 8));
    dot->setFont(UIFont::systemFontOfSize(40));
    dot->setTextAlignment(NSTextAlignment::Center);
    auto label = std::make_shared<UILabel>(CGRectMake(18, 6, width - 60, 21));
    label->setText(title);
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextColor(UIColor::blackColor());
    view->addSubview(dot);
    view->addSubview(label);
    return view;
}

std::shared_ptr<UIView> QGGameDetailTableViewCell::lineView(double y) const
{
    auto line = std::make_shared<UIView>(CGRectMake(0, y, screenWidth(), 1 / UIScreen::mainScreen().scale()));
    line->setBackgroundColor(detailCellRgb(240, 240, 240));
    return line;
}

std::shared_ptr<UIButton> QGGameDetailTableViewCell::moreButton(const CGRect& frame, const std::string& title)
{
    auto button = std::make_shared<UIButton>(frame);
    button->setBackgroundImage_forState(UIImage::imageNamed("game_detail_red_button_normal"), UIControlStateNormal);
    button->setBackgroundImage_forState(UIImage::imageNamed("game_detail_red_button_pressed"), UIControlStateHighlighted);
    button->setTitle_forState(title, UIControlStateNormal);
    button->setTitleColor_forState(accent(), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    // The button sits inside the cell's own view tree, so a strong capture would form a cycle and
    // keep the cell alive. With the weak one, a tap after the cell is gone does nothing.
    std::weak_ptr<UIView> weakSelf = sharedView();
    button->addTarget_action_forControlEvents(this, [weakSelf](UIControl& sender) {
        if (auto self = std::static_pointer_cast<QGGameDetailTableViewCell>(weakSelf.lock()))
            self->gameDetailLoadMore(static_cast<UIButton&>(sender));
    }, UIControlEventTouchUpInside);
    return button;
}

std::string QGGameDetailTableViewCell::timestampToMonthTimeString(const std::string& seconds)
{
    return GameTimeText::format(seconds, "yyyy-MM-dd HH:mm");
}

// Shows the first test of the list only: a header row and one value row, 2 x 29 = 58. Without
// tests the old views stay in place, hidden by the height of 0.
void QGGameDetailTableViewCell::testTimeSetup()
{
    size_t count = m_gameDetail->testList ? m_gameDetail->testList->count() : 0;
    m_testTimeViewHeight = count > 0 ? 58 : 0;
    if (count == 0)
        return;
    removeSubviews(*m_testTimeView);
    auto test = m_gameDetail->testList->objectAtIndex<QGGameDetail>(0);
    addHeaderRow(*m_testTimeView, 0, "开测时间", "运营状态", "激活码");
    GridColumns grid;
    m_testTimeView->addSubview(gridLabel(grid.column(0, kRowHeight), timestampToMonthTimeString(test->testTime), 10, accent()));
    m_testTimeView->addSubview(gridLabel(grid.column(1, kRowHeight), test->testStatusName, 13, gridText()));
    // Only the value 1 reads as "需要"; every other value shows "不需要".
    bool needsCode = Value(test->testIschk).longValue() == 1;
    m_testTimeView->addSubview(gridLabel(grid.column(2, kRowHeight), needsCode ? "需要" : "不需要", 13, gridText()));
}

void QGGameDetailTableViewCell::serverListSetup()
{
    size_t count = m_gameDetail->serverList ? m_gameDetail->serverList->count() : 0;
    if (count == 0) {
        m_serverListViewHeight = 0;
        return;
    }
    // Up to three servers take 61 plus 29 each: 90 for one, 148 for three. From four on, three
    // rows are shown and 48 points are added for the button, giving 196.
    m_serverListViewHeight = count < 4 ? kRowHeight * static_cast<double>(count) + 61 : 196;
    removeSubviews(*m_serverListView);
    m_serverListView->addSubview(createTitleView("新服"));
    addHeaderRow(*m_serverListView, kTitleHeight, "开服时间", "服务器名称", "状态");
    GridColumns grid;
    for (size_t index = 0; index < std::min<size_t>(count, 3); ++index) {
        auto server = m_gameDetail->serverList->objectAtIndex<QGGameDetail>(index);
        double y = 61 + kRowHeight * static_cast<double>(index);
        m_serverListView->addSubview(gridLabel(grid.column(0, y), timestampToMonthTimeString(server->serverTime), 10, accent()));
        m_serverListView->addSubview(gridLabel(grid.column(1, y), server->serverName, 13, gridText()));
        auto status = std::make_shared<UIButton>(grid.column(2, y));
        // A button is used merely to show the status picture, so its interaction is turned off and
        // it takes no taps.
        status->setUserInteractionEnabled(false);
        status->setBackgroundColor(detailCellRgb(243, 243, 243));
        // Status 2 gets the open picture, and any other value the closed one.
        status->setImage_forState(UIImage::imageNamed(server->serverStatus == 2 ? "game_detail_server_open" : "game_detail_server_close"),
            UIControlStateNormal);
        m_serverListView->addSubview(status);
    }
    // The rows end at 148, so y 160 leaves a gap of 12 above the button and 14 below it.
    if (count >= 4)
        m_serverListView->addSubview(moreButton(CGRectMake((screenWidth() - 61) / 2, 160, 61, 22), kMoreServers));
}

void QGGameDetailTableViewCell::evaluationSetup()
{
    if (m_gameDetail->evaluationTitle.empty()) {
        m_evaluationViewHeight = 0;
        return;
    }
    // A title of 32 and a link row of 32, with 6 points left below.
    m_evaluationViewHeight = 70;
    removeSubviews(*m_evaluationView);
    m_evaluationView->addSubview(createTitleView("评测"));
    m_evaluationView->addSubview(lineView(0));
    auto link = std::make_shared<UIButton>(CGRectMake(0, kTitleHeight, screenWidth(), kTitleHeight));
    link->setTitle_forState(m_gameDetail->evaluationTitle, UIControlStateNormal);
    link->setTitleColor_forState(accent(), UIControlStateNormal);
    link->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    std::weak_ptr<UIView> weakSelf = sharedView();
    link->addTarget_action_forControlEvents(this, [weakSelf](UIControl&) {
        if (auto self = std::static_pointer_cast<QGGameDetailTableViewCell>(weakSelf.lock()))
            self->btnEvaluationClicked();
    }, UIControlEventTouchUpInside);
    m_evaluationView->addSubview(link);
}

void QGGameDetailTableViewCell::btnEvaluationClicked()
{
    if (m_gameDetail)
        GameStrategyScreens::openReviews(m_gameDetail->gameID, m_gameDetail->gameName);
}

// Measures the full text with the same font, width and wrapping that the label uses. If one side
// changes alone, the expanded label no longer fits its text.
double QGGameDetailTableViewCell::introductionTextHeight() const
{
    return compatibleSizeWithFont_width_lineBreakMode(m_gameDetail->introduce, UIFont::systemFontOfSize(13), screenWidth() - 30,
        NSLineBreakMode::ByCharWrapping).height;
}

void QGGameDetailTableViewCell::introductionSetup()
{
    // The table's owner stores the reported extra height in the record and reloads, which leads
    // back here through setModel. Rebuilding now would collapse the text the user has just opened,
    // so a positive value leaves the section alone.
    if (m_gameDetail->introduceExpand > 0)
        return;
    m_introductionViewHeight = 100;
    m_introductionLabelHeight = kCollapsedLabel;
    m_introductionLabel->setNumberOfLines(4);
    // Clears everything but the label, including an expand button from the previous record, which
    // is why the button pointer is reset next.
    removeSubviews(*m_introductionView, m_introductionLabel.get());
    m_introductionButton.reset();
    m_introductionView->addSubview(createTitleView("简介"));
    m_introductionView->addSubview(lineView(0));
    if (m_gameDetail->introduce.empty()) {
        m_introductionLabel->setText("暂无介绍");
        return;
    }
    m_introductionLabel->setText(m_gameDetail->introduce);
    // Text that fits the collapsed label gets no button and the section stays 100 high. Taller
    // text raises it to 148, with the button at 112 to 134.
    if (introductionTextHeight() > kCollapsedLabel) {
        m_introductionViewHeight = 148;
        m_introductionButton = moreButton(CGRectMake((screenWidth() - 61) / 2, 112, 61, 22), kExpand);
        m_introductionView->addSubview(m_introductionButton);
    }
}

void QGGameDetailTableViewCell::liveAndVideoViewSetup()
{
    // The tiles scale with the screen: 80 high at 320 points, 93.75 at 375.
    // QGGameDetailVideoButton::frameAtIndex uses the same formula and must change together with
    // this one.
    double tile = screenWidth() / 320 * 80;
    double base = tile + kTitleHeight;
    size_t lives = m_gameDetail->liveVideos ? m_gameDetail->liveVideos->count() : 0;
    m_liveViewHeight = 0;
    if (lives > 0) {
        removeSubviews(*m_liveView);
        m_liveView->addSubview(createTitleView("直播"));
        m_liveView->addSubview(lineView(0));
        // At most two tiles are built, because a strip has just two places; the index picks the
        // place.
        for (size_t index = 0; index < std::min<size_t>(lives, 2); ++index)
            m_liveView->addSubview(QGGameDetailVideoButton::liveButton_num(m_gameDetail->liveVideos->objectAtIndex<LiveDetail>(index), static_cast<long>(index)));
        // A third stream shows up only as the "more" button, which adds 48: a gap of 12, the
        // button's 22 and 14 below.
        m_liveViewHeight = lives < 3 ? base : base + 48;
        if (lives >= 3)
            m_liveView->addSubview(moreButton(CGRectMake((screenWidth() - 61) / 2, base + 12, 61, 22), kMoreLives));
    }
    const Array& videos = m_gameDetail->videos;
    // Same rules as the live strip, but the videos are plain values in an array instead of a typed
    // list.
    m_videoViewHeight = 0;
    if (!videos.empty()) {
        removeSubviews(*m_videoView);
        m_videoView->addSubview(createTitleView("视频"));
        m_videoView->addSubview(lineView(0));
        for (size_t index = 0; index < std::min<size_t>(videos.size(), 2); ++index)
            m_videoView->addSubview(QGGameDetailVideoButton::videoButton_num(videos[index], static_cast<long>(index)));
        m_videoViewHeight = videos.size() < 3 ? base : base + 48;
        if (videos.size() >= 3)
            m_videoView->addSubview(moreButton(CGRectMake((screenWidth() - 61) / 2, base + 12, 61, 22), kMoreVideos));
    }
}

void QGGameDetailTableViewCell::recommendListSetup()
{
    auto& games = m_gameDetail->recommendList;
    if (!games || games->count() == 0) {
        m_recommendViewHeight = 0;
        return;
    }
    // The title's 32 plus the list's 178. The list is created anew on each setModel and the
    // previous one is removed.
    m_recommendViewHeight = 210;
    removeSubviews(*m_recommendView);
    m_recommendView->addSubview(createTitleView("类似游戏推荐"));
    m_recommendView->addSubview(lineView(0));
    auto list = QGGameDetailRecommendList::create(CGRectMake(0, kTitleHeight, screenWidth(), 178));
    list->setDataItems(games);
    m_recommendView->addSubview(list);
    list->reloadData();
}

// Branches on the button's current title. The expand button swaps its own title on each tap, so
// that title also serves as the state of the toggle. An unknown title is ignored.
void QGGameDetailTableViewCell::gameDetailLoadMore(UIButton& sender)
{
    std::string title = sender.titleForState(UIControlStateNormal).value_or(std::string());
    if (title == kMoreServers) {
        auto page = std::make_shared<QGGameServerListViewController>();
        page->setDataItems(m_gameDetail ? m_gameDetail->serverList : nullptr);
        pushOnApp(page);
        return;
    }
    if (title == kMoreLives || title == kMoreVideos) {
        if (!m_gameDetail)
            return;
        if (title == kMoreLives)
            GameStrategyScreens::openLives(m_gameDetail->gameID);
        else
            GameStrategyScreens::openVideos(m_gameDetail->gameID, m_gameDetail->gameName);
        return;
    }
    if (title != kExpand && title != kCollapse)
        return;
    // Stays 0 when collapsing; once stored in the record, that lets the next setModel rebuild the
    // section in its collapsed form.
    double extra = 0;
    CGRect frame = sender.frame();
    // For text 200 high the label becomes 210, the button moves to y 254 and the section grows to
    // 291. The extra is 143, which is 291 less the collapsed 148.
    if (title == kExpand) {
        double height = introductionTextHeight();
        // Zero lines means no limit; with the limit of 4 still set, the taller label would show
        // only four lines.
        m_introductionLabel->setNumberOfLines(0);
        sender.setFrame(CGRectMake(frame.origin.x, height + 54, frame.size.width, frame.size.height));
        m_introductionViewHeight = height + 91;
        m_introductionLabelHeight = height + 10;
        sender.setTitle_forState(std::string(kCollapse), UIControlStateNormal);
        extra = height - 57;
    } else {
        m_introductionLabel->setNumberOfLines(4);
        sender.setFrame(CGRectMake(frame.origin.x, 112, frame.size.width, frame.size.height));
        m_introductionViewHeight = 148;
        m_introductionLabelHeight = kCollapsedLabel;
        sender.setTitle_forState(std::string(kExpand), UIControlStateNormal);
    }
    setNeedsLayout();
    // Called after the title, frames and heights are updated, because the block may reload the
    // table and bind this cell again at once.
    if (m_introduceExpandBlock)
        m_introduceExpandBlock(extra);
}
