/*
 * Builds and drives the header of the games index: a paged picture carousel above a bar of four
 * buttons. Topics handed to setDataItems appear only after reloadData, which rebuilds the pages,
 * returns to the first and starts the timer. The timer then steps the carousel; when a step's
 * animation or a swipe's deceleration ends, the dots move and the page's ad, if it has one, is
 * reported as shown. Dragging halts the timer and letting go starts a fresh one. A tap goes
 * through didSelectItemAtIndex, which turns the topic's type into a screen or an ad click.
 */
#include "Controller/Game/GameIndexHeadView.h"

#include "Controller/Game/CustomPageControl.h"
#include "Controller/Game/GameTopViewController.h"
#include "Controller/Game/JumboStatusView.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/QGSecondView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/ToastPresenter.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/CustomWebViewController.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/Model/PushModel.h"
#include "shell/RouteScreenRegistry.h"

namespace {

constexpr CGFloat kBarHeight = 82;
// Used for a topic without a usable type. It lies outside the -1 to 6 that didSelectItemAtIndex
// accepts, so such a topic opens nothing.
constexpr long kNoType = 127;

// Reads a field the same way whether it came as a number or as text; a null, an array or a
// dictionary gives the fallback.
long integerOr(const Value& value, long fallback)
{
    return value.isNumber() || value.isString() ? value.longValue() : fallback;
}

} // namespace

// The delegate and the tap recognizer need a shared pointer to the finished header, which exists
// only once make_shared has returned, so they are set here and not in the constructor.
std::shared_ptr<GameIndexHeadView> GameIndexHeadView::create(const CGRect& frame, const void* target, UIControl::Action action)
{
    auto header = std::make_shared<GameIndexHeadView>(frame, target, std::move(action));
    header->m_carouselView->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(header));
    // The header owns the carousel and the carousel its recognizer, so a strong capture would
    // close a cycle and keep the header alive for good.
    std::weak_ptr<UIResponder> weakHeader = header;
    header->m_carouselView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weakHeader](UIGestureRecognizer&) {
        if (auto self = std::static_pointer_cast<GameIndexHeadView>(weakHeader.lock()))
            self->didSelectItemAtIndex(self->currentIndex());
    }));
    return header;
}

GameIndexHeadView::GameIndexHeadView(const CGRect& frame, const void* target, UIControl::Action action)
    : UIView(frame)
{
    CGFloat width = frame.size.width;
    setBackgroundColor(UIColor::whiteColor());
    // Added first so that it lies beneath the carousel, whose clear background lets it show
    // through while there are no pages.
    m_placeholderView = std::make_shared<UIImageView>(CGRectMake(0, 0, width, kCarouselHeight));
    m_placeholderView->setImage(UIImage::imageNamed("qg_game_index_title_image"));
    m_placeholderView->setHidden(true);
    addSubview(m_placeholderView);
    m_carouselView = std::make_shared<UIScrollView>(CGRectMake(0, 0, width, kCarouselHeight));
    m_carouselView->setBackgroundColor(UIColor::clearColor());
    m_carouselView->setPagingEnabled(true);
    m_carouselView->setShowsHorizontalScrollIndicator(false);
    m_carouselView->setDecelerationRate(0.7);
    addSubview(m_carouselView);
    m_pageControl = std::make_shared<CustomPageControl>(CGRectMake(0, kCarouselHeight - 11, 0, 5));
    addSubview(m_pageControl);
    const std::pair<const char*, long> entries[] = { { "game_home_new_icon", kGradeTag }, { "game_home_top_icon", kTopTag },
        { "game_home_type_icon", kClassifyTag }, { "game_home_need_icon", kDailyTag } };
    // At a width of 320 each button is 80 wide and 82 high, at x 0, 80, 160 and 240, which just
    // fills the bar.
    CGFloat buttonWidth = width / 4;
    long column = 0;
    for (const auto& [image, tag] : entries) {
        iniButtonFrame_iconImage_addTarget_action_tag(CGRectMake(static_cast<CGFloat>(column++) * buttonWidth, 0, buttonWidth, buttonWidth + 2), image,
            target, action, tag);
    }
    // Kept off the view tree until error or loading lays it over the carousel; reloadData takes it
    // off again. It fires the same target and action as the buttons, so the receiver tells a retry
    // by its tag.
    m_statusView = std::make_shared<JumboStatusView>(m_carouselView->bounds());
    m_statusView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_statusView->setTag(kRetryTag);
    m_statusView->addTarget_action_forControlEvents(target, action, UIControlEventTouchUpInside);
}

GameIndexHeadView::~GameIndexHeadView()
{
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
}

void GameIndexHeadView::iniButtonFrame_iconImage_addTarget_action_tag(const CGRect& frame, const char* image, const void* target,
    UIControl::Action action, long tag)
{
    // The first button to arrive creates the bar; the later ones find it and join it.
    if (!m_secondView) {
        m_secondView = std::make_shared<QGSecondView>(CGRectMake(0, kCarouselHeight, bounds().size.width, kBarHeight));
        addSubview(m_secondView);
    }
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(UIColor::clearColor());
    button->setImage_forState(UIImage::imageNamed(image), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::blackColor(), UIControlStateNormal);
    button->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 20, 0));
    button->setTag(tag);
    button->addTarget_action_forControlEvents(target, action, UIControlEventTouchUpInside);
    m_secondView->addSubview(button);
    m_buttons.push_back(button);
}

// The index must lie within m_dataItems, as it does in reloadData's loop. The page sits at index
// times the width, which currentIndex divides back out.
std::shared_ptr<UIImageView> GameIndexHeadView::pageForItem(long index)
{
    const Value& topic = m_dataItems[static_cast<size_t>(index)];
    auto page = std::make_shared<UIImageView>(CGRectMake(bounds().size.width * static_cast<CGFloat>(index), 0, bounds().size.width, kCarouselHeight));
    page->setImage(UIImage::imageNamed("qg_game_index_title_image"));
    const Value& picture = topic["pic"];
    if (picture.isString())
        setImageWithURL_placeholderImage(*page, trimString(picture.asString()).value_or(""), UIImage::imageNamed("qg_game_index_title_image"));
    else
        page->setImage(UIImage::imageNamed("game_home_need_icon"));
    return page;
}

// Reports the ad on a page as shown. It runs whenever the carousel comes to rest, so the ad counts
// again on each lap; a topic for which the lookup finds no ad is passed over.
void GameIndexHeadView::showPage(long index)
{
    if (index < 0 || index >= static_cast<long>(m_dataItems.size()) || !m_adLookup)
        return;
    auto ad = m_adLookup(m_dataItems[static_cast<size_t>(index)]);
    if (!ad)
        return;
    ad->show();
    DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(false, std::to_string(ad->tfid), ad->name, kAdPosition);
}

// Set the topics and the ad lookup first, because page 0 is reported as shown before this returns.
// With no topics the placeholder appears, and the timer still starts but its steps do nothing.
void GameIndexHeadView::reloadData()
{
    long count = static_cast<long>(m_dataItems.size());
    m_placeholderView->setHidden(count > 0);
    m_statusView->removeFromSuperview();
    if (m_pageControl->numberOfPages() != count) {
        m_pageControl->setNumberOfPages(count);
        CGRect frame = m_pageControl->frame();
        // Keeps the dots 7 from the right edge: at width 320, three pages and 10 for a dot with
        // its gap, x is 320 - 7 - 30 = 283.
        frame.origin.x = bounds().size.width - 7 - static_cast<CGFloat>(count) * (m_pageControl->dotSize().width + m_pageControl->dotSpacing());
        frame.size.width = 6 * static_cast<CGFloat>(count);
        m_pageControl->setFrame(frame);
        m_pageControl->setNeedsDisplay();
    }
    m_pageControl->setHidden(count < 2);
    // The carousel holds the old pages as subviews too, so clearing the vector alone would leave
    // them on screen.
    for (const auto& page : m_pages)
        page->removeFromSuperview();
    m_pages.clear();
    for (long index = 0; index < count; ++index) {
        m_pages.push_back(pageForItem(index));
        m_carouselView->addSubview(m_pages.back());
    }
    m_carouselView->setContentSize(CGSizeMake(bounds().size.width * static_cast<CGFloat>(count), kCarouselHeight));
    // This jump isn't animated and so brings no end-of-animation call; the dot and the ad report
    // for page 0 are therefore done by hand below.
    m_carouselView->setContentOffset(CGPointZero);
    m_pageControl->setCurrentPage(0);
    showPage(0);
    startScrolling();
}

void GameIndexHeadView::error()
{
    m_placeholderView->setHidden(false);
    m_statusView->setBackgroundColor(UIColor::clearColor());
    m_statusView->setViewState_withTip(JumboStatusView::kNone, std::nullopt);
    if (!m_statusView->superview())
        addSubview(m_statusView);
}

void GameIndexHeadView::loading()
{
    // The white backing hides the pages while loading, whereas error uses a clear one that leaves
    // the placeholder visible.
    m_statusView->setBackgroundColor(UIColor::whiteColor());
    m_statusView->setViewState(JumboStatusView::kLoading);
    if (!m_statusView->superview())
        addSubview(m_statusView);
}

long GameIndexHeadView::currentIndex() const
{
    CGFloat width = m_carouselView->frame().size.width;
    if (width <= 0)
        return 0;
    // Rounds to the nearest page: at width 320, offset 460 gives 1.44 + 0.5, so page 1, and offset
    // 500 gives 1.56 + 0.5, so page 2. An offset one page past the last counts as page 0.
    long index = static_cast<long>(m_carouselView->contentOffset().x / width + 0.5);
    return index == static_cast<long>(m_dataItems.size()) ? 0 : index;
}

void GameIndexHeadView::startScrolling()
{
    // Ends the earlier timer so that repeated calls leave just one running; two would step the
    // carousel twice per interval.
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    m_scrollTimer = Timer::scheduledTimer(kStepInterval, true, [weakSelf](Timer&) {
        if (auto self = std::static_pointer_cast<GameIndexHeadView>(weakSelf.lock()))
            self->scrollStep();
    });
}

void GameIndexHeadView::stopScrolling()
{
    if (m_scrollTimer && m_scrollTimer->isValid()) {
        m_scrollTimer->invalidate();
        m_scrollTimer.reset();
    }
}

void GameIndexHeadView::scrollStep()
{
    // Leaves the carousel alone while a finger or its momentum moves it, and does nothing once
    // stopScrolling has dropped the timer. The empty check also guards the modulo below against
    // zero.
    if (m_carouselView->isDragging() || m_carouselView->isDecelerating() || !m_scrollTimer || m_dataItems.empty())
        return;
    // Wraps at the end: with three topics, page 2 gives (2 + 1) % 3 = 0.
    long next = (currentIndex() + 1) % static_cast<long>(m_dataItems.size());
    m_carouselView->setContentOffset_animated(CGPointMake(m_carouselView->frame().size.width * static_cast<CGFloat>(next), 0), true);
}

void GameIndexHeadView::scrollViewWillBeginDragging(UIScrollView&)
{
    stopScrolling();
}

void GameIndexHeadView::scrollViewDidEndDragging_willDecelerate(UIScrollView&, bool)
{
    // A new timer gives the page the user chose a full interval before the next step.
    startScrolling();
}

void GameIndexHeadView::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    scrollViewDidEndScrollingAnimation(scrollView);
}

void GameIndexHeadView::scrollViewDidEndScrollingAnimation(UIScrollView&)
{
    // Both ways of coming to rest, a timer step and a swipe, end here, so dots and ad reports
    // follow the same path.
    m_pageControl->setCurrentPage(currentIndex());
    showPage(currentIndex());
}

void GameIndexHeadView::didSelectItemAtIndex(long index)
{
    if (index < 0 || index >= static_cast<long>(m_dataItems.size()))
        return;
    const Value& topic = m_dataItems[static_cast<size_t>(index)];
    long type = integerOr(topic["type"], kNoType);
    long id = integerOr(topic["id"], 0);
    std::string url = topic["url"].isString() ? topic["url"].asString() : std::string();
    auto app = AppDelegate::getAppDelegate();
    UIViewController* top = app ? app->topViewController() : nullptr;
    // Stops a tap when another screen already covers the index, and rejects unknown types. Type 0
    // passes this range but ends in the default branch.
    if (!top || (m_indexOnTop && !m_indexOnTop()) || type < -1 || type > 6)
        return;
    std::shared_ptr<UIViewController> screen;
    RouteScreenRegistry& routes = RouteScreenRegistry::shared();
    switch (type) {
    case 1:
        screen = QGGameDetailViewController::make(id);
        break;
    case 2:
        screen = routes.makeScreen({ .screen = RouteScreen::GiftDetailViewController, .contentId = id });
        break;
    case 3:
        screen = std::make_shared<GameTopViewController>();
        break;
    case 4:
    case 5:
        screen = routes.makeScreen({ .screen = RouteScreen::GiftListViewController, .index = type == 4 ? 1 : 0 });
        break;
    case 6:
        // Only a web address goes into the web screen.
        if (!PushModel::isWebAddress(url))
            return;
        screen = std::make_shared<CustomWebViewController>(url);
        break;
    case -1: {
        auto ad = m_adLookup ? m_adLookup(topic) : nullptr;
        if (!ad) {
            ToastPresenter::showMessage("数据加载异常，请稍后重试");
            return;
        }
        std::string title = ad->custom ? ad->custom->ad_title : std::string();
        // The tap is reported before click runs; an ad that carries a game id is also reported as
        // a download, with type 2 marked as not a game.
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, ad->originalityId, title, kAdPosition);
        if (!ad->gameId.empty())
            DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(ad->gameId, ad->gameName, ad->type != 2, kAdPosition);
        ad->click();
        return;
    }
    default:
        return;
    }
    if (auto* navigation = top->navigationController(); navigation && screen)
        navigation->pushViewController_animated(screen, true);
}

void GameIndexHeadView::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGFloat width = bounds().size.width;
    UIColor line = UIColor::colorWithRed_green_blue_alpha(203 / 255.0, 203 / 255.0, 203 / 255.0, 1);
    UIColor background = backgroundColor().value_or(UIColor::whiteColor());
    // Draws a divider under the carousel and another at the bottom edge. The background stroke,
    // half a point lower, covers the lower part of the grey one and leaves a thin line.
    for (CGFloat bottom : { kCarouselHeight, bounds().size.height }) {
        context->setStrokeColor(line);
        context->strokeRect(CGRectMake(0, bottom - 1, width, 1));
        context->setStrokeColor(background);
        context->strokeRect(CGRectMake(0, bottom - 0.5, width, 1));
    }
}
