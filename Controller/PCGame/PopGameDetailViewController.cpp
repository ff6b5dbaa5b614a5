/*
 * Shows one game's summary, taken from the archive while it is fresh and asked for otherwise. The
 * game has to be set before the view loads, as its code keys the archive, the requests and the
 * check on answers. loadView builds the views, viewDidLoad picks the source, and either way the
 * summary ends in setPopGameDetail, which fills them. The gifts come by a request of their own and
 * decide only about the gift button. While a summary is awaited, a loading view takes the place of
 * the content and offers the retry.
 */
#include "Controller/PCGame/PopGameDetailViewController.h"

#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/PopGameGiftListViewController.h"
#include "Controller/PCGame/PopGamePictureListViewController.h"
#include "Model/Gift/Gift.h"
#include "Model/Gift/GiftList.h"
#include "Model/PCGame/PopGame.h"
#include "Model/PCGame/PopGameDetail.h"
#include "Protocol/Gift/GameGiftListRequest.h"
#include "Protocol/Gift/GiftListRequest.h"
#include "Protocol/PCGame/PopGameDetailRequest.h"
#include "UIHelper/LoadingView.h"
#include "foundation/Category/UIImage+Blur.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/Config.h"
#include "shell/RouteScreenRegistry.h"

#include <cmath>

namespace {

constexpr double kHeaderHeight = 180;
constexpr double kBlurRadius = 10;

} // namespace

PopGameDetailViewController::PopGameDetailViewController()
    : BaseUIViewController("PopGameDetailViewController")
{
}

// Detaches the page from its requests, so that an answer still under way finds no delegate.
PopGameDetailViewController::~PopGameDetailViewController()
{
    if (m_popGameDetailRequest)
        m_popGameDetailRequest->delegate.reset();
    if (m_gameGiftListRequest)
        m_gameGiftListRequest->delegate.reset();
}

// Fills just the code and the name, which is enough for the title and the requests; the rest of
// the page waits for the summary.
std::shared_ptr<PopGameDetailViewController> PopGameDetailViewController::make(int32_t gameCode, std::string gameName)
{
    auto game = std::make_shared<PopGame>();
    game->gameCode = gameCode;
    game->gameName = std::move(gameName);
    auto page = std::make_shared<PopGameDetailViewController>();
    page->setPopGame(std::move(game));
    return page;
}

// A single gift is handed over as an object, while the list screen gets only the game code and not
// the gifts counted here. A null result is harmless to push, which ignores it.
std::shared_ptr<UIViewController> PopGameDetailViewController::giftScreen(const GiftList& gifts, int32_t gameCode)
{
    if (gifts.count() == 0)
        return nullptr;
    if (gifts.count() == 1) {
        auto detail = std::make_shared<GiftDetailViewController>();
        detail->setGift(gifts.objectAtIndex<Gift>(0));
        return detail;
    }
    auto list = std::make_shared<PopGameGiftListViewController>();
    list->setIsShowHomepage(true);
    list->setGameCode(gameCode);
    list->setGameType(2);
    return list;
}

// Gives 0 while no game is set.
int32_t PopGameDetailViewController::gameCode() const
{
    return m_popGame ? m_popGame->gameCode : 0;
}

// Made on first use and not in the constructor, where no shared pointer to the page exists yet to
// serve as the delegate.
const std::shared_ptr<PopGameDetailRequest>& PopGameDetailViewController::popGameDetailRequest()
{
    if (!m_popGameDetailRequest) {
        m_popGameDetailRequest = std::make_shared<PopGameDetailRequest>();
        m_popGameDetailRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    return m_popGameDetailRequest;
}

// Adds a button to the row 120 points below the header. m_detailUIView has to exist already. The
// button starts disabled, so that it cannot be pressed before setPopGameDetail knows what the game
// has.
std::shared_ptr<UIButton> PopGameDetailViewController::makeButton(const char* title, double x, void (PopGameDetailViewController::*action)())
{
    auto button = std::make_shared<UIButton>(CGRectMake(x, kHeaderHeight + 120, 70, 32));
    button->setTitle_forState(std::string(title), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(56 / 255.0, 56 / 255.0, 56 / 255.0, 1), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.7, 1), UIControlStateDisabled);
    button->addTarget_action_forControlEvents(this, [pressed = whileAlive(action)](UIControl&) { pressed(); }, UIControlEventTouchUpInside);
    button->setEnabled(false);
    m_detailUIView->addSubview(button);
    return button;
}

void PopGameDetailViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    double width = screen.size.width;
    auto root = std::make_shared<UIView>(screen);
    root->setBackgroundColor(UIColor::whiteColor());
    // The content sits in a view of its own below the root, so that showLoading can hide all of it
    // while the loading view, added to the root, stays visible.
    m_detailUIView = std::make_shared<UIView>(root->bounds());
    m_detailUIView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    root->addSubview(m_detailUIView);
    m_topBackgroundImageView = std::make_shared<UIImageView>(CGRectMake(0, 0, width, kHeaderHeight));
    m_topBackgroundImageView->setClipsToBounds(true);
    m_gameLogoImageView = std::make_shared<UIImageView>(CGRectMake((width - 200) / 2, 20, 200, 140));
    m_gameTypeLabel = std::make_shared<UILabel>(CGRectMake(15, kHeaderHeight + 10, width - 30, 18));
    m_gameDeveloperLabel = std::make_shared<UILabel>(CGRectMake(15, kHeaderHeight + 32, width - 30, 18));
    m_gameIntroduceLabel = std::make_shared<UILabel>(CGRectMake(15, kHeaderHeight + 54, width - 30, 60));
    m_gameIntroduceLabel->setNumberOfLines(3);
    for (const auto& label : { m_gameTypeLabel, m_gameDeveloperLabel, m_gameIntroduceLabel })
        label->setFont(UIFont::systemFontOfSize(13));
    // The background goes in first, so that the logo lies above it. The list type is spelled out
    // because image views and labels have no common type to deduce.
    for (const auto& part : std::initializer_list<std::shared_ptr<UIView>> { m_topBackgroundImageView, m_gameLogoImageView, m_gameTypeLabel,
             m_gameDeveloperLabel, m_gameIntroduceLabel })
        m_detailUIView->addSubview(part);
    // Four equal columns between margins of 15. At a width of 320 the step is 72.5, so the buttons
    // start at 15, 87.5, 160 and 232.5, with 2.5 points between them.
    double step = (width - 30) / 4;
    m_newsButton = makeButton("新闻", 15, &PopGameDetailViewController::btnNewsPressed);
    m_videoButton = makeButton("视频", 15 + step, &PopGameDetailViewController::btnVideoPressed);
    m_pictureButton = makeButton("图片", 15 + 2 * step, &PopGameDetailViewController::btnPicturePressed);
    m_giftButton = makeButton("礼包", 15 + 3 * step, &PopGameDetailViewController::btnGiftPressed);
    // The gift button works the other way round from its neighbours: it is ready from the start
    // but hidden until setGiftList finds a gift, while the others are visible and wait to be
    // enabled.
    m_giftButton->setEnabled(true);
    m_giftButton->setHidden(true);
    setView(root);
}

void PopGameDetailViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    GameNavigationItems::setBackItem(*this, whileAlive(&PopGameDetailViewController::navigationBackItemPressed));
    setTitle(m_popGame ? m_popGame->gameName : std::string());
    // Independent of the summary: the gifts are asked for even when the page is filled from the
    // archive, and a failure just leaves the button hidden.
    if (Config::enableQita()) {
        m_gameGiftListRequest = std::make_shared<GameGiftListRequest>();
        m_gameGiftListRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
        m_gameGiftListRequest->gameGiftListWithDictionary(Dictionary { { "page", "1" }, { "pageSize", "100" }, { "gameType", "0" },
            { "osType", "2" }, { "gameCode", std::to_string(gameCode()) }, { "showType", "0" } });
    }
    // A summary that was set already needs neither the archive nor a request.
    if (m_popGameDetail)
        return;
    auto stored = Config::lastRefreshDateForKey(PopGameDetailRequest::cacheKeyOf(gameCode()));
    // The interval to a past time is negative, hence the absolute value: a summary stored 1200
    // seconds ago gives -1200 and is fresh, one stored 2000 seconds ago is not. Without a stored
    // time nothing is fresh.
    bool fresh = stored && std::fabs(stored->timeIntervalSinceNow()) <= kFreshSeconds;
    // A fresh time without an archived summary (the caches were cleared)
    // asks again rather than show an empty page.
    auto cached = fresh ? popGameDetailRequest()->getGameDetailFromCacheWithGameCode(gameCode()) : nullptr;
    if (cached) {
        // The stored time is left alone here, so showing an archived summary does not prolong its
        // life.
        setPopGameDetail(cached);
        return;
    }
    showLoading();
    popGameDetailRequest()->getGameDetailWithGameCode(gameCode());
}

// Serves both the first request and a retry. The loading view is kept between tries, so a retry
// switches the one on screen back from its retry state; after removeLoading a new one is made.
void PopGameDetailViewController::showLoading()
{
    if (!m_loadingView) {
        m_loadingView = std::make_shared<LoadingView>(view()->bounds());
        m_loadingView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        m_loadingView->setDelegate(std::dynamic_pointer_cast<LoadingViewDelegate>(sharedController()));
    }
    if (!m_loadingView->superview())
        view()->addSubview(m_loadingView);
    m_detailUIView->setHidden(true);
    m_loadingView->ShowLoading();
}

// Also works when no loading view was made; the content is made visible in either case.
void PopGameDetailViewController::removeLoading()
{
    if (m_loadingView)
        m_loadingView->removeFromSuperview();
    m_loadingView.reset();
    m_detailUIView->setHidden(false);
}

// Needs the views of loadView. Null is ignored, so a page once filled is not emptied again, and
// the same object is not drawn twice.
void PopGameDetailViewController::setPopGameDetail(std::shared_ptr<PopGameDetail> detail)
{
    if (!detail || detail == m_popGameDetail)
        return;
    m_popGameDetail = std::move(detail);
    setTitle(m_popGameDetail->gameName);
    m_gameTypeLabel->setText("类型: " + m_popGameDetail->gameTypeName);
    m_gameDeveloperLabel->setText("运营: " + m_popGameDetail->primarySpName);
    m_gameIntroduceLabel->setText(m_popGameDetail->gameIntro);
    // The counts only open or close the buttons: with 0 news the button stays visible but grey.
    m_newsButton->setEnabled(m_popGameDetail->newsRelaNum > 0);
    m_videoButton->setEnabled(m_popGameDetail->videoRelaNum > 0);
    m_pictureButton->setEnabled(m_popGameDetail->picRelaNum > 0);
    // The background is a blurred copy of the logo and so has to wait for its download. The weak
    // pointer lets the page go in the meantime, and the size is read on arrival, when the layout
    // may have changed.
    std::weak_ptr<UIImageView> background = m_topBackgroundImageView;
    setImageWithURL_success_failure(*m_gameLogoImageView, TextUtil::trimWhitespaceAndNewlines(m_popGameDetail->showPicUrl),
        [background](const std::shared_ptr<UIImage>& image, bool) {
            if (auto view = background.lock())
                view->setImage(blurredImage(image, view->bounds().size, kBlurRadius));
        },
        nullptr);
}

// Null and an empty list are treated alike: both hide the button.
void PopGameDetailViewController::setGiftList(std::shared_ptr<GiftList> gifts)
{
    m_giftList = std::move(gifts);
    m_giftButton->setHidden(!m_giftList || m_giftList->count() == 0);
}

// Both requests answer here and are told apart by address. The gift answer is dealt with first and
// returns, so that it can't touch the loading view or the stored time.
void PopGameDetailViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (m_gameGiftListRequest && &request == m_gameGiftListRequest.get()) {
        // A successful answer without a list counts as no gifts and hides the button; an
        // unsuccessful one leaves the gifts as they were.
        if (GiftListRequest::answerSucceeded(result.value))
            setGiftList(result.modelAs<GiftList>() ? result.modelAs<GiftList>() : std::make_shared<GiftList>());
        return;
    }
    if (!m_popGameDetailRequest || &request != m_popGameDetailRequest.get())
        return;
    auto summary = result.modelAs<PopGameDetail>();
    if (!summary) {
        // An answer without a summary: offer a retry instead of loading on.
        if (m_loadingView)
            m_loadingView->ShowRetry();
        return;
    }
    // A late answer of another game is not this page's.
    if (summary->gameCode != gameCode())
        return;
    setPopGameDetail(summary);
    // Stored only once a summary of this game was accepted, under the key viewDidLoad reads. An
    // empty or foreign answer therefore doesn't make the archive look fresh.
    Config::setLastRefreshDate_forKey(Date::now(), PopGameDetailRequest::cacheKeyOf(gameCode()));
    removeLoading();
}

// Only a failed summary matters here. The retry it offers comes back through refreshButtonClicked.
void PopGameDetailViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (m_popGameDetailRequest && &request == m_popGameDetailRequest.get() && m_loadingView)
        m_loadingView->ShowRetry();
}

// Asks straight away without another look at the archive, as the loading view appears only after
// viewDidLoad found nothing usable there.
void PopGameDetailViewController::refreshButtonClicked(LoadingView&)
{
    showLoading();
    popGameDetailRequest()->getGameDetailWithGameCode(gameCode());
}

bool PopGameDetailViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "refreshButtonClicked";
}

// Takes a null screen, which giftScreen returns for an empty list, and does nothing outside a
// navigation controller.
void PopGameDetailViewController::push(const std::shared_ptr<UIViewController>& screen)
{
    if (screen && navigationController())
        navigationController()->pushViewController_animated(screen, true);
}

void PopGameDetailViewController::btnNewsPressed()
{
    // The name comes from the summary. The button is enabled only by one, so the empty name is
    // just a fallback for a direct call.
    std::string name = m_popGameDetail ? m_popGameDetail->gameName : std::string();
    push(RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::PopGameNewsListViewController, .contentId = gameCode(), .title = name,
        .navTitle = name, .sourceType = 2 }));
}

void PopGameDetailViewController::btnVideoPressed()
{
    std::string name = m_popGameDetail ? m_popGameDetail->gameName : std::string();
    push(RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::PopGameVideoListViewController, .contentId = gameCode(), .title = name,
        .navTitle = name }));
}

void PopGameDetailViewController::btnPicturePressed()
{
    push(std::make_shared<PopGamePictureListViewController>(gameCode()));
}

// One gift opens its detail at once, two or more open the list, as giftScreen decides.
void PopGameDetailViewController::btnGiftPressed()
{
    if (m_giftList)
        push(giftScreen(*m_giftList, gameCode()));
}
