/*
 * Builds a paged carousel above a row of four buttons and moves it on with a repeating timer.
 * iniCarousel hands the carousel closures that read this view's members, boutiqueGame_hy stores
 * the models and their count and then reloads, and startScrolling acts only once two slots are
 * counted, so the calls belong in that order. The slot count also decides whether the page dots
 * show and whether the user can scroll.
 */
#include "Controller/Game/GameHomeCollectionHeaderView.h"

#include "Controller/Game/CustomPageControl.h"
#include "Controller/Game/GameHomeRecommendView.h"
#include "Controller/Game/SimpleCarousel.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"

namespace {

constexpr CGFloat kButtonRowHeight = 94;
constexpr CGFloat kTitleGap = 6;

CGFloat headerScreenWidth()
{
    return UIScreen::mainScreen().bounds().size.width;
}

// Sizes are drawn for a 320-point screen: at 375 points, 125 becomes about 146.5.
CGFloat scaled(CGFloat value)
{
    return value * headerScreenWidth() / 320;
}

} // namespace

// Only the carousel part grows with the screen. At 320 points the sum is 219, the fixed header
// height in GameHomeLayout; at 375 it is about 240.5.
CGFloat GameHomeCollectionHeaderView::height()
{
    return scaled(125) + kButtonRowHeight;
}

GameHomeCollectionHeaderView::GameHomeCollectionHeaderView()
{
    setBackgroundColor(UIColor::whiteColor());
    CGFloat width = headerScreenWidth();
    m_carousel = SimpleCarousel::create(CGRectMake(0, 0, width, scaled(125)));
    addSubview(m_carousel);
    m_classify = makeEntryButton(kClassifyTag, "game_home_classify", "分类");
    m_top = makeEntryButton(kTopTag, "game_home_top", "排行");
    m_gift = makeEntryButton(kGiftTag, "game_home_gift", "礼包");
    // No title yet: boutiqueGame_hy sets it from Config.
    m_pay = makeEntryButton(kPayTag, "game_home_pay", nullptr);
    // The interface file's part: the page dots over the carousel, a quarter
    // of the width per button, and on the larger phones image insets that
    // leave room for the titles.
    pageControl()->removeFromSuperview();
    addSubview(pageControl());
    m_buttonWidth = width / 4;
}

GameHomeCollectionHeaderView::~GameHomeCollectionHeaderView()
{
    // The repeating timer's block holds the header weakly, so the timer is ended here rather than
    // left ticking for a header that is gone.
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
}

std::shared_ptr<UIButton> GameHomeCollectionHeaderView::makeEntryButton(long tag, const char* image, const char* title)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTag(tag);
    button->setImage_forState(UIImage::imageNamed(image), UIControlStateNormal);
    if (title)
        button->setTitle_forState(std::string(title), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.35, 1), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    addSubview(button);
    return button;
}

const std::shared_ptr<CustomPageControl>& GameHomeCollectionHeaderView::pageControl()
{
    // Built on first use, which is in the constructor. On a 320-point screen the dots end at 113 +
    // 7 = 120, 5 above the carousel's bottom edge.
    if (!m_pageControl)
        m_pageControl = std::make_shared<CustomPageControl>(CGRectMake(7, scaled(113), headerScreenWidth() - 14, 7));
    return m_pageControl;
}

void GameHomeCollectionHeaderView::layoutSubviews()
{
    UICollectionReusableView::layoutSubviews();
    CGFloat top = m_carousel->frame().size.height;
    long column = 0;
    for (const auto& button : { m_classify, m_top, m_gift, m_pay }) {
        button->setFrame(CGRectMake(static_cast<CGFloat>(column++) * m_buttonWidth, top, m_buttonWidth, kButtonRowHeight));
        stackImageOverTitle(*button);
    }
}

// Each entry shows its picture centred above its title (the must-play
// title comes from the server, so this follows each layout).
void GameHomeCollectionHeaderView::stackImageOverTitle(UIButton& button)
{
    CGSize image = button.imageView()->image() ? button.imageView()->image()->size() : CGSizeZero;
    CGSize title = button.titleLabel()->sizeThatFits(CGSizeZero);
    // A button sets image and title side by side and centred, so an inset on one side moves a part
    // by half its value. With a 50 x 50 image and a 26 x 16 title, the image goes 13 right and 11
    // up, the title 25 left and 28 down; their centres end 39 apart, which is 25 + 8 and the gap
    // of 6.
    button.setImageEdgeInsets(UIEdgeInsetsMake(-(title.height + kTitleGap), 0, 0, -title.width));
    button.setTitleEdgeInsets(UIEdgeInsetsMake(0, -image.width, -(image.height + kTitleGap), 0));
}

void GameHomeCollectionHeaderView::iniCarousel()
{
    // The carousel is a subview: its actions must not keep the header.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    // weak_from_this is empty until a shared_ptr owns the header, so this setup cannot move into
    // the constructor. Each closure locks the reference anew and falls back to 0, null or doing
    // nothing.
    auto self = [weakSelf] { return std::static_pointer_cast<GameHomeCollectionHeaderView>(weakSelf.lock()); };
    m_carousel->setDataCount([self] {
        auto header = self();
        return header ? header->m_dataCount : 0L;
    });
    m_carousel->setContentViewAtIndex([self](long index) -> std::shared_ptr<UIView> {
        auto header = self();
        return header ? header->slotView(index) : nullptr;
    });
    m_carousel->setSelectContentView([self](long index) {
        if (auto header = self())
            header->pageControl()->setCurrentPage(index);
    });
}

// Nothing is cached: a call builds a new view from the models stored at that moment.
std::shared_ptr<UIView> GameHomeCollectionHeaderView::slotView(long index) const
{
    if (index == 0) {
        if (!m_boutiqueGame)
            return nullptr;
        auto page = GameHomeRecommendView::loadFromXib();
        page->setGame(m_boutiqueGame);
        return page;
    }
    if (!m_hyAd)
        return nullptr;
    CGFloat width = headerScreenWidth();
    auto picture = std::make_shared<UIImageView>(CGRectMake(0, 0, width, scaled(125)));
    std::string address = m_hyAd->custom ? trimString(m_hyAd->custom->ad_url).value_or("") : std::string();
    setImageWithURL_placeholderImage(*picture, address, UIImage::imageNamed("qg_game_index_title_image"));
    auto badge = std::make_shared<UIImageView>(UIImage::imageNamed("game_home_ad_tuiguang.png"));
    badge->setFrame(CGRectMake(width - 35, 7, 25, 14));
    picture->addSubview(badge);
    return picture;
}

void GameHomeCollectionHeaderView::boutiqueGame_hy(const std::shared_ptr<Game>& game, const std::shared_ptr<HyAd>& ad)
{
    m_boutiqueGame = game;
    m_hyAd = ad;
    // Set before reloadData, which reads it for the dots, as does the carousel's count closure.
    m_dataCount = (game ? 1 : 0) + (ad ? 1 : 0);
    m_pay->setTitle_forState(Config::nameGamePageConfig(), UIControlStateNormal);
    // The new title may have another width, and the insets depend on it.
    stackImageOverTitle(*m_pay);
    reloadData();
}

void GameHomeCollectionHeaderView::reloadData()
{
    pageControl()->setNumberOfPages(m_dataCount);
    bool paged = m_dataCount >= 2;
    m_carousel->setScrollEnabled(paged);
    pageControl()->setHidden(!paged);
    if (paged)
        pageControl()->setNeedsDisplay();
    m_carousel->reloadData();
}

void GameHomeCollectionHeaderView::aTarget_action(const void* target, UIControl::Action action)
{
    // The home binds the buttons each time it shows the header: one binding
    // per target.
    for (const auto& button : { m_classify, m_top, m_gift, m_pay }) {
        button->removeTarget_action_forControlEvents(target, UIControlEventTouchUpInside);
        button->addTarget_action_forControlEvents(target, action, UIControlEventTouchUpInside);
    }
}

void GameHomeCollectionHeaderView::startScrolling()
{
    if (m_dataCount < 2)
        return;
    if (!m_scrollTimer) {
        std::weak_ptr<UIResponder> weakSelf = weak_from_this();
        m_scrollTimer = Timer::scheduledTimer(kStepInterval, true, [weakSelf](Timer&) {
            if (auto self = std::static_pointer_cast<GameHomeCollectionHeaderView>(weakSelf.lock()))
                self->scrollStep();
        });
        return;
    }
    // A running timer is not doubled, only put off: if this is called 4 seconds after a step, the
    // next one comes 5 seconds after the call, not 1.
    if (m_scrollTimer->isValid())
        m_scrollTimer->setFireDate(Clock::current()->monotonicTime() + kStepInterval);
}

void GameHomeCollectionHeaderView::scrollStep()
{
    // A tick during a drag or its run-out is dropped, not queued; the next chance is one interval
    // later.
    if (m_carousel->isDragging() || m_carousel->isDecelerating() || !m_scrollTimer)
        return;
    pageControl()->setCurrentPage(m_carousel->currentIndex() % 2);
    CGPoint offset = m_carousel->contentOffset();
    m_carousel->setContentOffset_animated(CGPointMake(offset.x + m_carousel->frame().size.width, 0), true);
}

void GameHomeCollectionHeaderView::stopScrolling()
{
    if (m_scrollTimer && m_scrollTimer->isValid()) {
        m_scrollTimer->invalidate();
        // Cleared as well as invalidated, because startScrolling makes a new timer only when the
        // pointer is null.
        m_scrollTimer.reset();
    }
}
