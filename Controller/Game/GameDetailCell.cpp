/*
 * Shows one game's details in a single table cell: screenshots, test times, a review, the
 * introduction, the developer, and strips of lives and videos. awakeFromNib builds the sections;
 * setObject then fills them from a record, sets a bit in m_tagType for the sections that apply and
 * asks for layout, and layoutSubviews stacks those sections from the top. m_tagEntityMap holds the
 * views under the same bits, so a section taken off the cell can be put back. Taps read
 * m_gameDetail to open the matching screen. The row height comes from a separate calculation on
 * the record, heightForObject_isExpand.
 */
#include "Controller/Game/GameDetailCell.h"

#include "Controller/Game/GameDetailVideoMoreButton.h"
#include "Controller/Game/GameStrategyScreens.h"
#include "Controller/Game/GameTimeText.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Game/QGGameDetailList.h"
#include "Model/Video/LiveDetailList.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "foundation/Category/UIImage+ImageEffects.h"
#include "foundation/Model/LiveDetail.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"
#include "shell/RouteScreenRegistry.h"

#include <cmath>

namespace {

using Map = GameDetailTagFrameMap;

constexpr CGFloat kWidth = 320;
// The 320-point cell less 10 points on both sides, the insets of the introduction label.
constexpr CGFloat kIntroductionWidth = 300;
// An introduction taller than this gets the expand button in layoutSubviews.
constexpr CGFloat kExpandableAbove = 66;

UIColor rgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

std::shared_ptr<UILabel> label(const CGRect& frame, CGFloat size, const UIColor& colour)
{
    auto made = std::make_shared<UILabel>(frame);
    made->setFont(UIFont::systemFontOfSize(size));
    made->setTextColor(colour);
    made->setBackgroundColor(UIColor::clearColor());
    return made;
}

// Font size and wrapping must match m_lbIntroduction in buildSections, or the measured height
// would not fit the text as drawn.
double introductionHeight(const std::string& text)
{
    return compatibleSizeWithFont_width_lineBreakMode(text, UIFont::systemFontOfSize(13), kIntroductionWidth, NSLineBreakMode::ByCharWrapping).height;
}

size_t liveCount(const QGGameDetail& detail)
{
    return detail.liveVideos ? detail.liveVideos->count() : 0;
}

size_t testCount(const QGGameDetail& detail)
{
    return detail.testList ? detail.testList->count() : 0;
}

void pushOnApp(const std::shared_ptr<UIViewController>& screen)
{
    auto app = AppDelegate::getAppDelegate();
    if (screen && app && app->navigationConroller())
        app->navigationConroller()->pushViewController_animated(screen, true);
}

} // namespace

std::shared_ptr<GameDetailCell> GameDetailCell::loadFromXib()
{
    // The constructor sets only the frame; a cell has no sections until awakeFromNib has run, and
    // that needs the shared owner made here.
    auto cell = std::make_shared<GameDetailCell>(kReuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

GameDetailCell::GameDetailCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    setFrame(CGRectMake(0, 0, kWidth, 111));
}

// The sections' actions hold the cell weakly, so they are made once it is
// owned.
void GameDetailCell::awakeFromNib()
{
    contentView()->setBackgroundColor(UIColor::whiteColor());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    buildSections();
}

// Adds up section heights for what the record holds, without needing a cell. A record with none of
// the optional parts gives 52 + 49 + 10 = 111.
CGFloat GameDetailCell::heightForObject_isExpand(const std::shared_ptr<QGGameDetail>& detail, bool expand)
{
    if (!detail)
        return 0;
    CGFloat height = 52;
    if (!detail->introduce.empty()) {
        // The introduction's height replaces the starting 52. A text 100 points tall gives 133
        // collapsed or 159 expanded; one of 60 gives 99 either way.
        double text = introductionHeight(detail->introduce);
        height = text <= 74 ? text + 39 : (expand ? text + 59 : 133);
    }
    height += 49;
    if (!detail->evaluationTitle.empty())
        height += 54;
    if (!detail->screenshots.empty())
        height += 203;
    if (liveCount(*detail) > 0)
        height += 160;
    if (!detail->videos.empty())
        height += 160;
    if (testCount(*detail) > 0)
        height += 75;
    return height + 10;
}

// Building --------------------------------------------------------------------------------

std::shared_ptr<UIView> GameDetailCell::makeSection(int64_t tag, const std::string& title)
{
    auto asset = m_tagFrameMap.frameAssetForTagType(tag);
    // Lives and videos must be GameDetailVideoMoreButton here, because fillStrips casts these two
    // sections to it without a check.
    std::shared_ptr<UIView> section = tag == Map::kLives || tag == Map::kVideos
        ? std::static_pointer_cast<UIView>(std::make_shared<GameDetailVideoMoreButton>(asset->mainFrame()))
        : std::make_shared<UIView>(asset->mainFrame());
    section->setBorderWidth(0.5);
    section->setBorderColor(rgb(219, 218, 211));
    section->setBackgroundColor(UIColor::whiteColor());
    if (!title.empty()) {
        auto caption = label(asset->tagFrame(), 13, rgb(56, 56, 56));
        caption->setText(title);
        section->addSubview(caption);
    }
    // Assignment drops the strip of the previous record from the map, leaving one view for the
    // tag, which layoutSubviews requires.
    m_tagEntityMap[tag] = { section };
    contentView()->addSubview(section);
    return section;
}

std::shared_ptr<UIButton> GameDetailCell::makeButton(const CGRect& frame, const std::string& title, ButtonAction action)
{
    auto button = std::make_shared<UIButton>(frame);
    button->setTitle_forState(title, UIControlStateNormal);
    button->setTitleColor_forState(rgb(240, 98, 57), UIControlStateNormal);
    button->setTitleColor_forState(rgb(180, 180, 180), UIControlStateDisabled);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    // The button keeps this action and the cell owns the button, so a strong pointer would hold
    // the cell in a cycle. A tap after the cell has gone gets a null pointer and does nothing.
    std::weak_ptr<UIView> weakSelf = sharedView();
    button->addTarget_action_forControlEvents(this, [weakSelf, action](UIControl& sender) {
        if (auto self = std::static_pointer_cast<GameDetailCell>(weakSelf.lock()))
            action(*self, static_cast<UIButton&>(sender));
    }, UIControlEventTouchUpInside);
    return button;
}

void GameDetailCell::buildSections()
{
    // The picture strip must scroll, so it is made here rather than by makeSection, and is entered
    // in m_tagEntityMap by hand for showSection to find.
    auto pictures = m_tagFrameMap.frameAssetForTagType(Map::kScreenshots);
    m_scrollViewPicture = std::make_shared<UIScrollView>(pictures->mainFrame());
    m_scrollViewPicture->setShowsHorizontalScrollIndicator(false);
    m_scrollViewPicture->setBorderWidth(0.5);
    m_scrollViewPicture->setBorderColor(rgb(219, 218, 211));
    std::weak_ptr<UIView> weakSelf = sharedView();
    // The recogniser belongs to the strip, so its handler holds the strip weakly to avoid a cycle.
    std::weak_ptr<UIScrollView> weakStrip = m_scrollViewPicture;
    m_scrollViewPicture->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weakSelf, weakStrip](UIGestureRecognizer& tap) {
        auto self = std::static_pointer_cast<GameDetailCell>(weakSelf.lock());
        auto strip = weakStrip.lock();
        if (self && strip)
            self->didTappedPicture(tap.locationInView(strip.get()).x);
    }));
    m_tagEntityMap[Map::kScreenshots] = { m_scrollViewPicture };
    contentView()->addSubview(m_scrollViewPicture);

    m_gameTestView = makeSection(Map::kTests, "开测");
    m_gameTestTimeLabel = label(CGRectMake(10, 30, 100, 20), 12, rgb(240, 98, 57));
    m_gameTestStatusLabel = label(CGRectMake(110, 30, 100, 20), 12, rgb(126, 126, 126));
    m_gameTestchkLabel = label(CGRectMake(210, 30, 100, 20), 12, rgb(126, 126, 126));
    for (const auto& each : { m_gameTestTimeLabel, m_gameTestStatusLabel, m_gameTestchkLabel })
        m_gameTestView->addSubview(each);

    m_evaluationView = makeSection(Map::kReview, "评测");
    m_btnEvaluation = makeButton(CGRectMake(10, 22, kWidth - 20, 28), std::string(), [](GameDetailCell& cell, UIButton&) { cell.btnEvaluationClicked(); });
    m_btnEvaluation->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_evaluationView->addSubview(m_btnEvaluation);

    m_introductionView = makeSection(Map::kIntroduction, "介绍");
    m_lbIntroduction = label(CGRectMake(10, 27, kWidth - 20, 64), 13, rgb(86, 86, 86));
    m_lbIntroduction->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    m_introductionView->addSubview(m_lbIntroduction);
    m_btnExpand = makeButton(CGRectMake((kWidth - 61) / 2, 101, 61, 22), "展开", [](GameDetailCell& cell, UIButton&) { cell.btnCollapseClicked(); });
    m_btnExpand->setTitle_forState(std::string("收起"), UIControlStateSelected);
    m_introductionView->addSubview(m_btnExpand);

    m_companyView = makeSection(Map::kDeveloper, "开发商");
    m_lbCompany = label(CGRectMake(10, 22, kWidth - 20, 20), 12, rgb(126, 126, 126));
    m_companyView->addSubview(m_lbCompany);
    // Makes both strips now, so their pointers are set before a record comes.
    fillStrips();
}

// The live and video strips are made anew for every record: a strip holds
// one record's tiles and the state of its more button.
void GameDetailCell::fillStrips()
{
    for (const auto& old : { m_liveView, m_videoView }) {
        if (old)
            old->removeFromSuperview();
    }
    m_liveView = std::static_pointer_cast<GameDetailVideoMoreButton>(makeSection(Map::kLives, std::string()));
    m_videoView = std::static_pointer_cast<GameDetailVideoMoreButton>(makeSection(Map::kVideos, std::string()));
    m_liveView->addSubview(makeButton(CGRectMake(6, 0, 52, 18), "直播", [](GameDetailCell& cell, UIButton& sender) { cell.btnLiveViewClicked(sender); }));
    m_videoView->addSubview(makeButton(CGRectMake(6, 0, 52, 18), "视频", [](GameDetailCell& cell, UIButton& sender) { cell.btnVideoViewClicked(sender); }));
    // Starts at 250 and ends at 314, leaving 6 points at the right as the title button does at the
    // left.
    m_liveMoreBtn = makeButton(CGRectMake(kWidth - 70, 0, 64, 18), "更多", [](GameDetailCell& cell, UIButton&) { cell.liveMoreClick(); });
    m_videoMoreBtn = makeButton(CGRectMake(kWidth - 70, 0, 64, 18), "更多", [](GameDetailCell& cell, UIButton&) { cell.videoMoreClick(); });
    m_liveView->addSubview(m_liveMoreBtn);
    m_videoView->addSubview(m_videoMoreBtn);
    std::weak_ptr<GameDetailVideoMoreButtonDelegate> self = std::dynamic_pointer_cast<GameDetailVideoMoreButtonDelegate>(sharedView());
    m_liveView->setDelegate(self);
    m_videoView->setDelegate(self);
}

// A record ----------------------------------------------------------------------------------

void GameDetailCell::showSection(int64_t tag, bool shown)
{
    // Hidden sections leave the cell but stay in the map, which keeps them alive. A view that
    // already has a parent is not added again, so its place in the stacking order does not change.
    for (const auto& view : m_tagEntityMap[tag]) {
        if (!shown)
            view->removeFromSuperview();
        else if (!view->superview())
            contentView()->addSubview(view);
    }
}

void GameDetailCell::setObject(const std::shared_ptr<QGGameDetail>& detail)
{
    // Stored first, because fillScreenshots and fillTests read the record from the member.
    m_gameDetail = detail;
    contentView()->setHidden(!detail);
    if (!detail)
        return;
    // makeSection attaches the new strips at once, so the showSection calls for lives and videos
    // must come later to take an empty one off.
    fillStrips();
    fillScreenshots();
    // Starts the bits afresh, dropping those of the previous record, so this must come before
    // fillTests and the later sections add theirs. The introduction and developer bits are always
    // set, as both sections have a text to show when the record has none.
    m_tagType = Map::kIntroduction | Map::kDeveloper | (detail->screenshots.empty() ? 0 : Map::kScreenshots);
    m_lbIntroduction->setText(detail->introduce.empty() ? std::string("暂无介绍") : detail->introduce);
    fillTests();
    m_lbCompany->setText(detail->developerCompany.empty() ? std::string("这个厂商好神秘") : detail->developerCompany);
    bool reviewed = !detail->evaluationTitle.empty();
    showSection(Map::kReview, reviewed);
    if (reviewed) {
        m_tagType |= Map::kReview;
        m_btnEvaluation->setTitle_forState(detail->evaluationTitle, UIControlStateNormal);
    }
    Array lives;
    for (size_t index = 0; index < liveCount(*detail); ++index) {
        auto live = detail->liveVideos->objectAtIndex<LiveDetail>(index);
        // A live that cannot be read still gets an entry, with empty texts, so that tile positions
        // match positions in the record, which didSelectItem_atIndex relies on.
        lives.push_back(Array { live ? live->liveImg : std::string(), live ? live->liveTitle : std::string() });
    }
    Array videos;
    for (const Value& video : detail->videos)
        videos.push_back(Array { video["picUrl"].isString() ? video["picUrl"].asString() : std::string(),
            video["title"].isString() ? video["title"].asString() : std::string() });
    showSection(Map::kLives, !lives.empty());
    showSection(Map::kVideos, !videos.empty());
    if (!lives.empty()) {
        m_tagType |= Map::kLives;
        m_liveView->setVideoIntroductions_moreText(lives, std::string());
        // Two lives leave the button disabled; three enable it.
        m_liveMoreBtn->setEnabled(lives.size() > 2);
    }
    if (!videos.empty()) {
        m_tagType |= Map::kVideos;
        m_videoView->setVideoIntroductions_moreText(videos, std::string());
        m_videoMoreBtn->setEnabled(videos.size() > 2);
    }
    setNeedsLayout();
}

void GameDetailCell::fillScreenshots()
{
    // Loops over a copy, because removeFromSuperview changes the strip's own list of subviews. The
    // tag test spares subviews that are not screenshots.
    for (const auto& view : std::vector<std::shared_ptr<UIView>>(m_scrollViewPicture->subviews())) {
        if (view->tag() >= kPictureTagBase)
            view->removeFromSuperview();
    }
    const Array& screenshots = m_gameDetail->screenshots;
    showSection(Map::kScreenshots, !screenshots.empty());
    auto placeholder = UIImage::imageNamed("placeholder_270_325");
    for (size_t index = 0; index < screenshots.size(); ++index) {
        auto picture = std::make_shared<UIImageView>(CGRectMake(kPictureLeft + kPictureStep * static_cast<CGFloat>(index), 12, 101, 179));
        picture->setContentMode(UIViewContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        picture->setTag(kPictureTagBase + static_cast<long>(index));
        // The next record removes these pictures while loads may still be running; once a picture
        // is gone, its handlers find nothing to fill.
        std::weak_ptr<UIImageView> weakPicture = picture;
        setImageWithURL_placeholderImage_success_failure(*picture, trimString(screenshots[index].stringValue()).value_or(std::string()), placeholder,
            [weakPicture](const std::shared_ptr<UIImage>& image, bool) {
                auto shown = weakPicture.lock();
                // The frame is 101 by 179, taller than wide, so a picture wider than tall goes
                // through image_rotation: one of 800 by 480 does, one of 480 by 800 stays as
                // loaded.
                if (shown && image && image->size().width > image->size().height)
                    shown->setImage(image_rotation(image, 2));
            },
            [weakPicture, placeholder](const std::optional<NSError>&) {
                if (auto shown = weakPicture.lock())
                    shown->setImage(placeholder);
            });
        m_scrollViewPicture->addSubview(picture);
    }
    CGSize size = m_scrollViewPicture->frame().size;
    // The content is as high as the strip, so it scrolls sideways and not up and down.
    m_scrollViewPicture->setContentSize(CGSizeMake(kPictureStep * static_cast<CGFloat>(screenshots.size()) + kPictureLeft, size.height));
}

void GameDetailCell::fillTests()
{
    size_t tests = testCount(*m_gameDetail);
    showSection(Map::kTests, tests > 0);
    if (tests == 0)
        return;
    m_tagType |= Map::kTests;
    // Of several tests, the last in the list is the one shown.
    auto last = m_gameDetail->testList->objectAtIndex<QGGameDetail>(tests - 1);
    if (!last)
        return;
    m_gameTestTimeLabel->setText(GameTimeText::format(last->testTime, "MM-dd HH:mm"));
    m_gameTestStatusLabel->setText(last->testStatusName);
    m_gameTestchkLabel->setText(Value(last->testIschk).intValue() == 1 ? "需要" : "不需要");
}

// Layout ---------------------------------------------------------------------------------

void GameDetailCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    if (!m_gameDetail)
        return;
    CGFloat width = bounds().size.width;
    CGFloat y = 0;
    if (m_tagType & Map::kIntroduction) {
        // The three heights are 0 for absent sections, so whatever follows moves up.
        CGFloat pictures = m_tagType & Map::kScreenshots ? std::floor(CGRectGetMaxY(m_scrollViewPicture->frame())) : 0;
        CGFloat tests = m_tagType & Map::kTests ? 75 : 0;
        CGFloat review = m_tagType & Map::kReview ? 54 : 0;
        double text = introductionHeight(m_lbIntroduction->text());
        // A text 60 high gives a section of 106 and no button. One of 100 gives a 64 high label in
        // a section of 140 when collapsed, and a 100 high label in 174 when open.
        bool expandable = text > kExpandableAbove;
        CGFloat labelHeight = text;
        CGFloat section = text + 46;
        m_btnExpand->setHidden(!expandable);
        if (expandable) {
            m_lbIntroduction->setNumberOfLines(m_isExpanding ? 0 : 4);
            labelHeight = m_isExpanding ? text : 64;
            section = m_isExpanding ? text + 74 : 140;
        }
        m_gameTestView->setFrame(CGRectMake(0, pictures, width, m_gameTestView->frame().size.height));
        m_evaluationView->setFrame(CGRectMake(0, pictures + tests, width, m_evaluationView->frame().size.height));
        m_introductionView->setFrame(CGRectMake(0, pictures + tests + review, width, section));
        m_lbIntroduction->setFrame(CGRectMake(10, 27, width - 20, labelHeight));
        // Placed from the label's new frame, so the label must be set first: 27 + 64 + 10 puts the
        // button at 101 when collapsed, and an open text of 100 puts it at 137.
        if (expandable)
            m_btnExpand->setFrame(CGRectMake((width - 61) / 2, CGRectGetMaxY(m_lbIntroduction->frame()) + 10, 61, 22));
        // With no screenshots, a test, a review and an introduction section of 106, the developer
        // section starts at 0 + 75 + 54 + 106 = 235.
        y = pictures + tests + review + section;
    }
    // The order of this list is the order down the cell; a section whose bit is clear takes no
    // height.
    for (int64_t tag : { Map::kDeveloper, Map::kLives, Map::kVideos }) {
        const auto& views = m_tagEntityMap[tag];
        auto asset = m_tagFrameMap.frameAssetForTagType(tag);
        if (!(m_tagType & tag) || views.size() != 1 || !asset)
            continue;
        asset->setAllOffsetX_Y(0, y);
        views.front()->setFrame(asset->mainFrame());
        y += asset->contentHeight();
    }
}

// Taps -----------------------------------------------------------------------------------

void GameDetailCell::didTappedPicture(CGFloat xInStrip)
{
    if (!m_gameDetail || m_gameDetail->screenshots.empty())
        return;
    // Truncation maps a position 2.7 steps along to picture 2, and one less than a step left of
    // the first picture to 0, where rounding down would give -1.
    auto index = static_cast<long>(std::trunc((xInStrip - kPictureLeft) / kPictureStep));
    std::vector<std::string> addresses;
    for (const Value& address : m_gameDetail->screenshots)
        addresses.push_back(address.stringValue());
    pushOnApp(std::make_shared<PhotoViewController>(addresses, index, std::string(), true));
}

void GameDetailCell::didSelectItem_atIndex(GameDetailVideoMoreButton& sender, long index)
{
    // Rejecting negatives first keeps the casts to size_t below from turning them into huge
    // numbers.
    if (!m_gameDetail || index < 0)
        return;
    RouteScreenRequest request;
    // The sender tells which list the index belongs to. fillStrips replaces both strips, so a
    // strip of an earlier record matches neither pointer and ends at the last return.
    if (&sender == m_liveView.get() && static_cast<size_t>(index) < liveCount(*m_gameDetail)) {
        auto live = m_gameDetail->liveVideos->objectAtIndex<LiveDetail>(static_cast<size_t>(index));
        if (!live)
            return;
        request = { .screen = RouteScreen::LivePlayingViewController, .contentId = live->liveId ? live->liveId : live->ID, .sourceType = 2,
            .needGetGameRelate = false, .liveDetail = live };
    } else if (&sender == m_videoView.get() && static_cast<size_t>(index) < m_gameDetail->videos.size()) {
        request = { .screen = RouteScreen::VideoPlayerViewController, .contentId = m_gameDetail->videos[static_cast<size_t>(index)]["id"].longValue(),
            .sourceType = 0 };
    } else {
        return;
    }
    pushOnApp(RouteScreenRegistry::shared().makeScreen(request));
}

// The title button does what "更多" does but is not disabled along with it, so the list can be
// opened for two lives or fewer.
void GameDetailCell::btnLiveViewClicked(UIButton& sender)
{
    if (sender.isEnabled())
        liveMoreClick();
}

void GameDetailCell::btnVideoViewClicked(UIButton& sender)
{
    if (sender.isEnabled())
        videoMoreClick();
}

void GameDetailCell::liveMoreClick()
{
    if (m_gameDetail)
        GameStrategyScreens::openLives(m_gameDetail->gameID);
}

void GameDetailCell::videoMoreClick()
{
    if (m_gameDetail)
        GameStrategyScreens::openVideos(m_gameDetail->gameID, m_gameDetail->gameName);
}

void GameDetailCell::btnEvaluationClicked()
{
    if (m_gameDetail)
        GameStrategyScreens::openReviews(m_gameDetail->gameID, m_gameDetail->gameName);
}

// The selected state switches the button's title, and setNeedsLayout applies the new text height
// inside the cell. The row's own height is not changed here: the listener gets the new state,
// which is the flag heightForObject_isExpand needs.
void GameDetailCell::btnCollapseClicked()
{
    m_isExpanding = !m_isExpanding;
    m_btnExpand->setSelected(m_isExpanding);
    setNeedsLayout();
    auto listener = delegate();
    if (listener && listener->respondsToSelector("btnCollapseClicked"))
        listener->btnCollapseClicked(m_isExpanding);
}
