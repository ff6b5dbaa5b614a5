/*
 * Shows a search box over a cloud of hot words and opens the results screen for the word chosen.
 * Once the view has loaded, the hot words of the screen's category are requested; the answer is
 * stored and handed to the box, the cloud and the notification's listeners. A word from the cloud
 * arrives through selectKeyword and one from the box through searchWithKeyword_boxViewController.
 * The two differ in what they report and then share pushToSearchResultViewControllerWithKeyword.
 * The hot type must be set before the view loads, since it picks the words requested then and is
 * passed on to the results.
 */
#include "Controller/Search/SearchViewController.h"

#include "Controller/Search/SearchBoxViewController.h"
#include "Controller/Search/SearchHistoryManager.h"
#include "Controller/Search/SearchHotKeywordView.h"
#include "Controller/Search/SearchResultViewController.h"
#include "Model/Search/HotWord.h"
#include "Protocol/Search/SearchHotKeyRequest.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/Utility.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

SearchViewController::SearchViewController()
    : BaseUIViewController("SearchViewController")
{
}

SearchViewController::~SearchViewController()
{
    // A request still running is cancelled along with its screen.
    if (m_hotRequest)
        m_hotRequest->cancel();
}

void SearchViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    auto root = std::make_shared<UIView>(screen);
    root->setBackgroundColor(UIColor::whiteColor());
    m_searchView = std::make_shared<UIView>(CGRectMake(0, 0, screen.size.width, kSearchAreaHeight));
    m_searchView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    root->addSubview(m_searchView);
    // The cloud's area takes what is left below the search strip: on a screen 568 high it starts
    // at 44 and is 524 high.
    m_hotKeyView = std::make_shared<UIView>(CGRectMake(0, kSearchAreaHeight, screen.size.width, screen.size.height - kSearchAreaHeight));
    m_hotKeyView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    root->addSubview(m_hotKeyView);
    setView(root);
}

void SearchViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto me = std::dynamic_pointer_cast<SearchViewController>(sharedController());
    m_boxViewController = std::make_shared<SearchBoxViewController>();
    m_boxViewController->setDelegate(me);
    // The box's list hangs in the whole view, starting at the lower edge of the strip (y = 44),
    // because the strip itself is too low to hold it.
    m_boxViewController->setTableParentView(view());
    m_boxViewController->setTableViewOrigin(CGPointMake(0, CGRectGetMaxY(m_searchView->frame())));
    m_boxViewController->setPlaceHolder(kPlaceHolder);
    auto box = m_boxViewController->view();
    // The box takes the strip's width but keeps its own height.
    box->setFrame(CGRectMake(0, 0, m_searchView->bounds().size.width, box->frame().size.height));
    m_searchView->addSubview(box);
    m_searchView->setBackgroundColor(colorWithHexString("#ececec").value_or(UIColor::lightGrayColor()));
    fetchHotKeywords();
}

void SearchViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(NSLocalizedString("搜索")));
    showBackBarButtonItem();
    navigationItem()->setRightBarButtonItem(nullptr);
}

void SearchViewController::viewDidAppear(bool animated)
{
    BaseUIViewController::viewDidAppear(animated);
    // The keyboard opens when the screen first shows.
    if (!m_appeared && m_boxViewController)
        m_boxViewController->searchTextField()->becomeFirstResponder();
    m_appeared = true;
}

void SearchViewController::navigationBackItemPressed()
{
    if (m_hotRequest)
        m_hotRequest->cancel();
    BaseUIViewController::navigationBackItemPressed();
}

void SearchViewController::refreshAfterEnterForeground()
{
    fetchHotKeywords();
}

std::optional<std::string> SearchViewController::getHorwordSearchType() const
{
    // None, Strategy and Picture fall to the default, and fetchHotKeywords then sends nothing.
    switch (m_hotType) {
    case SearchTypes::Game:
        return "game";
    case SearchTypes::Gift:
        return "gift";
    case SearchTypes::Video:
        return "video";
    case SearchTypes::News:
        return "news";
    default:
        return std::nullopt;
    }
}

void SearchViewController::fetchHotKeywords()
{
    auto category = getHorwordSearchType();
    if (!category)
        return;
    // Cancelling the earlier request keeps an older answer from replacing the newer words, as a
    // return to the foreground can ask again while one is running.
    if (m_hotRequest)
        m_hotRequest->cancel();
    m_hotRequest = std::make_shared<SearchHotKeyRequest>();
    m_hotRequest->delegate = std::dynamic_pointer_cast<SearchViewController>(sharedController());
    // The first-request flag is only read here. It is cleared when an answer succeeds, so a failed
    // first request is followed by another that still counts as the first.
    m_hotRequest->fetchSearchKeyWithIsFirstSearch_withCategory(Config::isFirstRequestWithKey(SearchHotKeyRequest::kFirstRequestKey), *category);
}

void SearchViewController::requestSuccessed_result(RequestHelper&, const RequestResult& result)
{
    auto list = result.modelAs<SearchHotKeyRequest::HotWordList>();
    // An answer without a word list counts as an empty one: it clears the stored words and the
    // cloud. The array has to be set before postHotKeywords, which sends out its address.
    m_hotKeyArray = list ? list->words : Words {};
    if (m_boxViewController)
        m_boxViewController->setHotKeywordArray(m_hotKeyArray);
    layoutHotKeyViewWithKeywordArray(m_hotKeyArray);
    postHotKeywords();
    Config::setIsFirstRequest_key(false, SearchHotKeyRequest::kFirstRequestKey);
}

// A failure changes nothing: the words, the cloud and the first-request flag stay as they were.
void SearchViewController::requestFailed_errorCode(RequestHelper&, int32_t)
{
}

void SearchViewController::postHotKeywords()
{
    // Listeners get a pointer to the member itself, so they must copy whatever they want to keep;
    // the next answer replaces the contents.
    NSNotificationCenter::defaultCenter().postNotification(kHotKeywordsNotification, &m_hotKeyArray);
}

void SearchViewController::layoutHotKeyViewWithKeywordArray(const Words& words)
{
    // m_hotKeyView is made in loadView, so before that there is nothing to lay the cloud out in.
    if (!isViewLoaded())
        return;
    auto cloud = std::make_shared<SearchHotKeywordView>(m_hotKeyView->bounds());
    cloud->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Loops over a copy, since each removal changes the parent's own list of subviews.
    for (const auto& old : std::vector<std::shared_ptr<UIView>>(m_hotKeyView->subviews()))
        old->removeFromSuperview();
    cloud->delegate = std::dynamic_pointer_cast<SearchViewController>(sharedController());
    cloud->layoutHotKeyViewWithKeywordArray(words);
    m_hotKeyView->addSubview(cloud);
}

void SearchViewController::selectKeyword(const std::string& keyword)
{
    DataReporter::trackEventSearchHotword(keyword);
    pushToSearchResultViewControllerWithKeyword(keyword);
}

void SearchViewController::updateDefaultKeyword(const std::string& keyword)
{
    if (m_boxViewController)
        m_boxViewController->searchTextField()->setText(std::string());
    m_defaultKeyword = keyword;
}

void SearchViewController::searchWithKeyword_boxViewController(const std::string& keyword, SearchBoxViewController&)
{
    // The empty check keeps an unset default word from matching. A default word searched as it
    // stands is reported as such, and any other text as a typed keyword.
    if (!m_defaultKeyword.empty() && keyword == m_defaultKeyword)
        DataReporter::trackEventSearchDefaultWord(keyword);
    else
        DataReporter::trackEventSearchKeyword(keyword);
    pushToSearchResultViewControllerWithKeyword(keyword);
}

void SearchViewController::pushToSearchResultViewControllerWithKeyword(const std::string& keyword)
{
    SearchHistoryManager::historyManager().addSearchHistoryWithKeyword_withHistoryType(keyword, SearchBoxViewController::kHistoryType);
    auto results = std::make_shared<SearchResultViewController>();
    // Keyword and type are set before the push, so that the results screen has them when its view
    // loads.
    results->setKeyword(keyword);
    results->setSearchType(m_hotType);
    if (navigationController())
        navigationController()->pushViewController_animated(results, true);
    if (m_boxViewController)
        m_boxViewController->resignSearchTextField();
    // Posted after the push, when the results screen already exists and its box can be listening.
    postHotKeywords();
}
