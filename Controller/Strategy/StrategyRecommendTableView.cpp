/*
 * Runs a table of two sections: a carousel of pictures and ads in section 0, and the recommended
 * zones in section 1. The first page of a list answer replaces the pictures and the recommendation
 * dictionary, and every page passes its zones through takeListPage. Ads arrive separately and are
 * woven into the same picture array by hyData. The table is also the carousel's data source and
 * delegate, so m_bigPicArray decides both whether section 0 has a row and what each page shows,
 * and page callbacks look their item up by index through itemAt.
 */
#include "Controller/Strategy/StrategyRecommendTableView.h"

#include "Controller/FrontPage/ActivityViewController.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Strategy/StrategyCell.h"
#include "Controller/Strategy/StrategyHomeViewController.h"
#include "Model/Strategy/RecommendPic.h"
#include "Protocol/Strategy/StrategyListAnswer.h"
#include "Protocol/Strategy/StrategyListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/Model/Advertisement.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/NavigationController.h"

namespace {

constexpr const char* kOverlayText = "订阅游戏后将在第一时间收到攻略、礼包、下载相关的动态提醒哦～";

CGFloat screenWidth()
{
    return UIScreen::mainScreen().bounds().size.width;
}

// Without an app delegate or a navigation controller nothing is pushed, and the page is released
// when the function returns.
void pushPage(const std::string& address)
{
    auto page = std::make_shared<ActivityViewController>();
    page->setActivityURL(address);
    page->setMessage("精彩内容加载中～");
    if (auto app = AppDelegate::getAppDelegate(); app && app->navigationConroller())
        app->navigationConroller()->pushViewController_animated(page, true);
}

} // namespace

StrategyRecommendTableView::StrategyRecommendTableView(const CGRect& frame)
    : StrategyBaseTableView(frame)
    , m_overlay(StrategyListOverlay::kRecommendAndAllClosedKey, StrategyListOverlay::kRecommendClosedNotification, StrategyListOverlay::kAllClosedNotification)
{
}

void StrategyRecommendTableView::handleRequestSuccessed(const std::shared_ptr<StrategyListAnswer>& answer)
{
    // The carousel reads its pages from m_bigPicArray by index, so its automatic scrolling is
    // stopped before the pictures can be replaced below.
    if (m_pageCell)
        m_pageCell->autoScrollStop();
    if (!answer)
        return;
    // Pictures and recommendations are taken from page 1 alone. Later pages add to the zones and
    // must leave the carousel as it is, including ads already inserted.
    if (m_strategyListRequest->page == 1) {
        m_bigPicArray = answer->bigPicList;
        m_recommendDir = answer->gameRecStrategyDir;
        DatabaseManager::sharedDatabaseManager()->setRecommendStrategy(Value(m_recommendDir));
    }
    takeListPage(m_strategyArray, *answer);
    askForMarks(m_strategyArray, true);
    m_contentTableView->reloadData();
}

void StrategyRecommendTableView::handleGiftRequestSuccessed(const Value& gifts)
{
    m_giftsDir = gifts.isDictionary() ? gifts.asDictionary() : Dictionary();
}

void StrategyRecommendTableView::handleLiveRequestSuccessed(const Value& lives)
{
    m_liveDir = lives.isDictionary() ? lives.asDictionary() : Dictionary();
    // The dictionary is stored either way; with no rows in the table there is nothing to redraw.
    if (!m_contentTableView->isTableEmpty())
        m_contentTableView->reloadData();
}

void StrategyRecommendTableView::handleHyAdRequestSuccessed(const std::optional<HYRequester::Ads>& ads)
{
    // A missing answer leaves the carousel untouched, while an empty map still goes to hyData,
    // which then takes out the earlier ads.
    if (!ads || !Config::enableAD())
        return;
    hyData(*ads);
}

// Rebuilds the ad places in the picture array. Earlier HyAd items are erased first, so a repeated
// answer does not show an ad twice. With pictures A, B, C and both ads the result is ad, A, ad, B,
// C; with just the second ad it is A, B, ad, C.
void StrategyRecommendTableView::hyData(const HYRequester::Ads& ads)
{
    std::erase_if(m_bigPicArray, [](const auto& item) { return std::dynamic_pointer_cast<HyAd>(item) != nullptr; });
    auto first = ads.find("tips_focus_AD_0029");
    auto third = ads.find("tips_focus_AD_0030");
    // The count is taken after the old ads are gone. With no picture or a single one, the array is
    // cleared and holds just the ads that were delivered, possibly none.
    if (m_bigPicArray.size() < 2) {
        m_bigPicArray.clear();
        if (first != ads.end() && first->second)
            m_bigPicArray.push_back(first->second);
        if (third != ads.end() && third->second)
            m_bigPicArray.push_back(third->second);
        return;
    }
    if (first != ads.end() && first->second)
        m_bigPicArray.insert(m_bigPicArray.begin(), first->second);
    // Position 2 exists in either case: at least two pictures are left here, so without the first
    // ad this is at worst the end of the array.
    if (third != ads.end() && third->second)
        m_bigPicArray.insert(m_bigPicArray.begin() + 2, third->second);
}

void StrategyRecommendTableView::handleRequestFailed(int32_t)
{
    m_contentTableView->refreshTable();
}

void StrategyRecommendTableView::clearMemory()
{
    if (m_pageCell)
        m_pageCell->autoScrollStop();
    // Both arrays are emptied before the reload, so the table then counts no rows in either
    // section. The carousel cell itself is kept for later use.
    m_bigPicArray.clear();
    m_strategyArray.clear();
    m_overlay.remove();
    m_contentTableView->reloadData();
}

long StrategyRecommendTableView::tableView_numberOfRowsInSection(UITableView&, long section)
{
    // The whole carousel is one row, whatever the number of pictures, and the row goes away when
    // there are none.
    if (section == 0)
        return m_bigPicArray.empty() ? 0 : 1;
    return static_cast<long>(m_strategyArray.size());
}

CGFloat StrategyRecommendTableView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // The carousel is half as high as the screen is wide, 160 points at 320 and 187.5 at 375. This
    // has to agree with sizeForPageCell, which gives the pages the same height.
    return indexPath.section() == 0 ? screenWidth() / 320 * 160 : StrategyCell::kHeight;
}

std::shared_ptr<UITableViewCell> StrategyRecommendTableView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() == 0) {
        // The single carousel cell is made on first use and held in a member instead of the reuse
        // queue. It cannot be wired up in the constructor, because shared_from_this needs a
        // shared_ptr that already owns the table.
        if (!m_pageCell) {
            m_pageCell = NewsPageCell::loadFromXib();
            m_pageCell->setBackgroundColor(UIColor::clearColor());
            auto me = std::dynamic_pointer_cast<StrategyRecommendTableView>(shared_from_this());
            m_pageCell->delegate = me;
            m_pageCell->dataSource = me;
        }
        // Loaded each time the row is asked for, since the kept cell may have been filled from an
        // older picture array.
        m_pageCell->pageCellLoadData();
        return m_pageCell;
    }
    auto cell = std::dynamic_pointer_cast<StrategyCell>(tableView.dequeueReusableCellWithIdentifier(StrategyCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<StrategyCell>();
        cell->setCategory(0);
    }
    cell->setDataWithInfo_andGift_andLive_andRecommendDir(m_strategyArray.at(static_cast<size_t>(indexPath.row())), m_giftsDir, m_liveDir, m_recommendDir);
    // The overlay is handled whenever a zone row is built, so a reload also moves it when the
    // carousel comes or goes. At a width of 320 it is 233 by 109 points and sits at y 216 under a
    // carousel, or at y 56 without one; at 375 the first of these is 243.5.
    if (!Config::enableGame()) {
        m_overlay.remove();
    } else {
        CGFloat s = screenWidth() / 320;
        m_overlay.showIn(*this, CGRectMake(80, 0, screenWidth() - 87, s * 109), kOverlayText);
        m_overlay.moveToY(56 + (m_bigPicArray.empty() ? 0 : s * 160));
    }
    return cell;
}

void StrategyRecommendTableView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    // The carousel row is left out here because its taps arrive through pageCell_didSelectAtIndex.
    if (indexPath.section() == 0 || indexPath.row() >= static_cast<long>(m_strategyArray.size()))
        return;
    const auto& zone = m_strategyArray[static_cast<size_t>(indexPath.row())];
    // The array shares ownership of this zone, so the cleared flag is what the row is given the
    // next time it is built.
    zone->recommendOrRedPoint = 0;
    if (indexPath.row() < 10)
        DataReporter::trackEvenTOP10WithPageName_wihtPositon("攻略" + typeName() + "推荐", std::to_string(indexPath.row() + 1));
    DatabaseManager::sharedDatabaseManager()->redStrategyClick(std::to_string(zone->gameCode));
    openZone(*zone);
}

// Gives null for an index outside the array. The page callbacks rely on this and check the item,
// or cast it, since casting a null pointer gives null again.
std::shared_ptr<ModelBase> StrategyRecommendTableView::itemAt(long index) const
{
    return index >= 0 && index < static_cast<long>(m_bigPicArray.size()) ? m_bigPicArray[static_cast<size_t>(index)] : nullptr;
}

long StrategyRecommendTableView::numberOfPageInScrollView(NewsPageCell&)
{
    return static_cast<long>(m_bigPicArray.size());
}

CGSize StrategyRecommendTableView::sizeForPageCell(NewsPageCell&)
{
    return CGSizeMake(screenWidth(), screenWidth() / 2);
}

// Tells the carousel that sizeForPageCell is implemented here; the string must match the name it
// asks for. Other selectors are left to the base class.
bool StrategyRecommendTableView::respondsToSelector(std::string_view selector) const
{
    return selector == "sizeForPageCell" || StrategyBaseTableView::respondsToSelector(selector);
}

// A page is returned even when the item is missing: it is then plain black, with its index as the
// tag. For a HyAd, building the page also reports it as shown, with false for the tapped flag, and
// calls show().
std::shared_ptr<UIView> StrategyRecommendTableView::pageView_cellForItemAtIndex(NewsPageCell&, long index)
{
    auto page = std::make_shared<UIView>(CGRectMake(0, 0, screenWidth(), screenWidth() / 2));
    page->setBackgroundColor(UIColor::blackColor());
    page->setTag(index);
    auto item = itemAt(index);
    if (!item)
        return page;
    auto picture = std::make_shared<UIImageView>(page->bounds());
    picture->setContentMode(UIViewContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    setImageWithURL_placeholderImage(*picture, pictureAddressOf(*item), UIImage::imageNamed(NewsPageCell::kPlaceholderName));
    page->addSubview(picture);
    if (auto ad = std::dynamic_pointer_cast<HyAd>(item)) {
        std::string position = "头条/攻略/" + typeName() + "/推荐/轮播图广告2位";
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(false, ad->originalityId, ad->custom ? ad->custom->ad_title : "", position);
        ad->show();
    }
    return page;
}

std::string StrategyRecommendTableView::pageTitle_cellForItemAtIndex(NewsPageCell&, long index)
{
    auto item = itemAt(index);
    if (auto picture = std::dynamic_pointer_cast<RecommendPic>(item))
        return picture->title;
    if (auto ad = std::dynamic_pointer_cast<Advertisement>(item))
        return ad->words;
    if (auto ad = std::dynamic_pointer_cast<HyAd>(item))
        return ad->custom ? ad->custom->ad_title : "";
    return {};
}

// Takes a reference, so callers must rule out a null item first. The casts are on pointers and
// give null for another type; an unknown type, or a HyAd without its custom part, yields an empty
// address.
std::string StrategyRecommendTableView::pictureAddressOf(const ModelBase& item)
{
    if (auto* picture = dynamic_cast<const RecommendPic*>(&item))
        return picture->imageUrl;
    if (auto* ad = dynamic_cast<const Advertisement*>(&item))
        return ad->pic;
    if (auto* ad = dynamic_cast<const HyAd*>(&item))
        return ad->custom ? ad->custom->ad_url : "";
    return {};
}

std::string StrategyRecommendTableView::pageImageURL_cellForItemAtIndex(NewsPageCell&, long index)
{
    auto item = itemAt(index);
    if (!item)
        return {};
    if (auto ad = std::dynamic_pointer_cast<HyAd>(item))
        ad->show();
    return pictureAddressOf(*item);
}

// HyAd pages alone get the small picture; other pages and a missing item give nullopt.
std::optional<std::string> StrategyRecommendTableView::pageSmallImageURL_cellForItemAtIndex(NewsPageCell&, long index)
{
    if (std::dynamic_pointer_cast<HyAd>(itemAt(index)))
        return std::string("game_home_ad_tuiguang");
    return std::nullopt;
}

// Handles a tap by the item's type. A picture or an Advertisement with a link type or action other
// than 1 and 2 does nothing, and neither does a missing item, since each cast then fails.
void StrategyRecommendTableView::pageCell_didSelectAtIndex(NewsPageCell&, long index)
{
    auto item = itemAt(index);
    if (auto picture = std::dynamic_pointer_cast<RecommendPic>(item)) {
        if (picture->linkType == 1) {
            auto zone = std::make_shared<StrategyDetailInfo>();
            // For link type 1 the link is a zone number, not an address: "123" opens zone 123, and
            // text that does not start with a number gives 0. The zone passed on has just its ID
            // and name filled in.
            zone->ID = std::atoi(picture->link.c_str());
            zone->name = picture->title;
            openZone(*zone);
        } else if (picture->linkType == 2) {
            pushPage(picture->link);
        }
        return;
    }
    if (auto ad = std::dynamic_pointer_cast<Advertisement>(item)) {
        if (ad->action == 1)
            pushPage(ad->url);
        else if (ad->action == 2)
            SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(ad->url);
        return;
    }
    if (auto ad = std::dynamic_pointer_cast<HyAd>(item)) {
        // The reported place counts from one, so the page at index 2 ends in "3位".
        std::string position = "攻略/" + typeName() + "/推荐/轮播图广告" + std::to_string(index + 1) + "位";
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, ad->originalityId, ad->custom ? ad->custom->ad_title : "", position);
        // An ad without a game ID is not reported as a game download. Both reports are made before
        // click() is called.
        if (!ad->gameId.empty())
            DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(ad->gameId, ad->gameName, ad->type != 2, position);
        ad->click();
    }
}
