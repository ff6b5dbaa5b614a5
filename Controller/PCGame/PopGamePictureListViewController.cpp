/*
 * Shows a game's pictures two to a row, with an ad as the second row when there is one. An
 * archived list is drawn at once and then refreshed if it is too old; refreshing and loading more
 * both end in takePage, which replaces the list or adds to it. The ad arrives by its own requester
 * and shifts the rows below it, so pairOfRow is the one place that turns a row into pictures, and
 * the table methods for cells and selection rely on it. A tap on a picture opens the viewer with
 * the whole list.
 */
#include "Controller/PCGame/PopGamePictureListViewController.h"

#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Gift/GiftMenuItems.h"
#include "Controller/PCGame/PopGamePictureCell.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Model/PCGame/PopGamePicture.h"
#include "Model/Picture/Picture.h"
#include "Protocol/PCGame/PopGamePictureRequest.h"
#include "UIHelper/GridViewRow.h"
#include "UIHelper/PullTableView.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/Date.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/Protocol/HYRequester.h"

#include <any>
#include <cmath>

namespace {

constexpr int64_t kAdGroup = 8;
constexpr const char* kRowIdentifier = "PicList GridViewRow";
constexpr const char* kAdIdentifier = "adCellIdentifier";
// Lets adCell find the image again inside a reused cell.
constexpr long kAdImageTag = 222;
constexpr double kPictureListMargin = 7;
constexpr double kPictureListGap = 6;
constexpr double kCellHeight = 106;

// Gives an empty list when the content is not an array and skips entries that are not
// dictionaries, so the callers need no checks of their own.
std::vector<std::shared_ptr<PopGamePicture>> picturesOf(const Value& content)
{
    std::vector<std::shared_ptr<PopGamePicture>> pictures;
    if (!content.isArray())
        return pictures;
    for (const Value& item : content.asArray()) {
        if (item.isDictionary())
            pictures.push_back(ModelBase::createWithDictionary<PopGamePicture>(item));
    }
    return pictures;
}

} // namespace

PopGamePictureListViewController::PopGamePictureListViewController(int32_t gameCode)
    : BaseUIViewController("PopGamePictureListViewController")
    , m_gameCode(gameCode)
{
}

PopGamePictureListViewController::~PopGamePictureListViewController()
{
    if (m_popGamePictureRequest)
        m_popGamePictureRequest->delegate.reset();
}

// The pairs are caption and address. Their order is kept, so index means the same picture here and
// in the viewer.
std::shared_ptr<UIViewController> PopGamePictureListViewController::photoViewer(const std::vector<std::pair<std::string, std::string>>& pictures,
    long index, const std::string& title)
{
    std::vector<std::shared_ptr<Picture>> images;
    for (const auto& [caption, address] : pictures) {
        auto image = std::make_shared<Picture>();
        image->title = caption;
        image->bigUrl = address;
        images.push_back(std::move(image));
    }
    return std::make_shared<PhotoViewController>(std::move(images), index, title);
}

const std::shared_ptr<PopGamePictureRequest>& PopGamePictureListViewController::popGamePictureRequest()
{
    if (!m_popGamePictureRequest) {
        m_popGamePictureRequest = std::make_shared<PopGamePictureRequest>();
        m_popGamePictureRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    return m_popGamePictureRequest;
}

const std::shared_ptr<HYRequester>& PopGamePictureListViewController::adRequester()
{
    if (!m_adRequester) {
        m_adRequester = std::make_shared<HYRequester>();
        m_adRequester->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    return m_adRequester;
}

// Each game has a key of its own, so one game's refresh doesn't make another's list look fresh.
// Code 12 gives "PopGamePictureList_12".
std::string PopGamePictureListViewController::refreshTimeKey() const
{
    return "PopGamePictureList_" + std::to_string(m_gameCode);
}

bool PopGamePictureListViewController::isFresh() const
{
    auto stored = Config::lastRefreshDateForKey(refreshTimeKey());
    // The age is cut to whole seconds, so a list passes until it is a full second over the limit.
    // Without a stored time it is not fresh.
    return stored && std::floor(std::fabs(stored->timeIntervalSinceNow())) <= kFreshSeconds;
}

void PopGamePictureListViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::whiteColor());
    m_pictureListTableView = std::make_shared<PullTableView>(root->bounds());
    m_pictureListTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_pictureListTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    root->addSubview(m_pictureListTableView);
    setView(root);
}

void PopGamePictureListViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // The page takes three roles for the table: pull delegate, delegate and data source.
    auto self = std::dynamic_pointer_cast<PopGamePictureListViewController>(sharedController());
    m_pictureListTableView->setRefreshViewHidden(false);
    m_pictureListTableView->setLoadMoreViewHidden(false);
    m_pictureListTableView->setPullDelegate(self);
    m_pictureListTableView->setDelegate(self);
    m_pictureListTableView->setDataSource(self);
    m_pictureListTableView->setTableRefreshID("popgame_piclist_" + std::to_string(m_gameCode));
    m_pictureListTableView->reloadData();
    GameNavigationItems::setBackItem(*this, whileAlive(&PopGamePictureListViewController::navigationBackItemPressed));
    if (m_isShowHomepage)
        navigationItem()->setRightBarButtonItem(GiftMenuItems::moreItem(24, whileAlive(&PopGamePictureListViewController::returnBackItemPressed)));
    setTitle("图片");
    // Comes last because it may start a refresh, and the table needs its delegates and refresh ID
    // by then.
    autoRefreshList();
}

// The menu is followed each time the screen shows, so that the "more"
// button still closes an open menu after a visit to another screen.
void PopGamePictureListViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    if (m_isShowHomepage)
        m_menuWatch.start();
}

void PopGamePictureListViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    if (m_isShowHomepage)
        m_menuWatch.stop();
}

void PopGamePictureListViewController::returnBackItemPressed()
{
    GiftMenuItems::toggleHomeMenu(*this, m_menuWatch, "  首页 ");
}

// The archive is shown whatever its age, so that there is something to see during the refresh.
// Only an archived list that is also fresh saves the refresh.
void PopGamePictureListViewController::autoRefreshList()
{
    auto cached = popGamePictureRequest()->getGamePictureFromCacheWithGameCode(m_gameCode);
    if (cached) {
        m_picList = picturesOf((*cached)["content"]);
        // Set even for an empty archived list: it records that a list was taken, not that it has
        // pictures.
        m_hasList = true;
        auto ads = adRequester()->getHYADCacheWithGroup(kAdGroup);
        // The default iterator only gives the expression a type when there are no ads; the test of
        // ads below keeps it from being compared.
        auto found = ads ? ads->find(kAdPosition) : HYRequester::Ads::iterator {};
        if (ads && found != ads->end())
            m_hyAdvertisement = found->second;
        else
            adRequester()->getHYADWithGroup(kAdGroup);
        m_pictureListTableView->reloadData();
    }
    if (cached && isFresh())
        return;
    m_pictureListTableView->startRefreshing();
}

// Unlike autoRefreshList, looks only at the age, since the list is already on screen.
void PopGamePictureListViewController::refreshAfterBecomeActive()
{
    if (!isFresh())
        m_pictureListTableView->startRefreshing();
}

void PopGamePictureListViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // Has to be set before the answer arrives, as it tells takePage to replace the list. No
    // orderts is sent, because a refresh starts from the beginning and not after a known picture.
    m_needResetData = true;
    popGamePictureRequest()->getGamePictureWithGameCode_orderts_size(m_gameCode, std::nullopt, kPageSize);
    adRequester()->getHYADWithGroup(kAdGroup);
}

void PopGamePictureListViewController::pullTableViewDidTriggerLoadMore(PullTableView& table)
{
    // The next page is asked for by the orderts of the last picture. With no picture there is no
    // place to go on from, and as no request goes out, no answer would end the loading either.
    if (m_picList.empty()) {
        table.stopLoadingMore();
        return;
    }
    popGamePictureRequest()->getGamePictureWithGameCode_orderts_size(m_gameCode, m_picList.back()->orderts, kPageSize);
}

bool PopGamePictureListViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore";
}

// Takes the first page after a refresh, or the first one at all, as the new list and stores the
// time. Later pages are added without the pictures already held, and they leave the time alone, so
// loading more does not make an old list fresh.
void PopGamePictureListViewController::takePage(const Value& page)
{
    m_more = page["more"].longValue();
    auto pictures = picturesOf(page["content"]);
    if (m_needResetData || !m_hasList) {
        m_needResetData = false;
        m_hasList = true;
        Config::setLastRefreshDate_forKey(Date::now(), refreshTimeKey());
        m_picList = std::move(pictures);
        return;
    }
    // The new pictures are compared only with those held before this page. With a and b held, a
    // page of b, c, c gives a, b, c, c: the known b is dropped, but repeats within a page stay.
    size_t heldBefore = m_picList.size();
    for (auto& picture : pictures) {
        bool shown = false;
        for (size_t index = 0; index < heldBefore && !shown; ++index)
            shown = m_picList[index]->picUrl == picture->picUrl;
        if (!shown)
            m_picList.push_back(std::move(picture));
    }
}

void PopGamePictureListViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (m_adRequester && &request == m_adRequester.get()) {
        // The ad changes the number of rows and the place of the pairs, so the whole table is
        // reloaded, not a single row.
        m_hyAdvertisement = result.modelForKey<HyAd>(kAdPosition);
        m_pictureListTableView->reloadData();
        return;
    }
    if (!m_popGamePictureRequest || &request != m_popGamePictureRequest.get())
        return;
    // An answer of another shape leaves the pictures and m_more as they were, but the table still
    // has to stop loading.
    if (result.value.isDictionary())
        takePage(result.value);
    // Both are stopped, since the answer does not tell whether a refresh or a load of more asked
    // for it.
    m_pictureListTableView->stopRefreshing();
    m_pictureListTableView->stopLoadingMore();
    m_pictureListTableView->setLoadMoreViewHidden(m_more < 1);
    m_pictureListTableView->reloadData();
}

void PopGamePictureListViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    // A failed ad request ends here; the table goes on with the ad it has or without one.
    if (!m_popGamePictureRequest || &request != m_popGamePictureRequest.get())
        return;
    // takePage is not reached, so the pictures held and the time under refreshTimeKey stay as they
    // were.
    m_pictureListTableView->stopRefreshingUnRefreshDate();
    m_pictureListTableView->stopLoadingMore();
    m_pictureListTableView->setRequestFailed(true);
    m_pictureListTableView->refreshTable();
}

// Gives the pair of pictures of a row, or nothing for the ad's row. With an ad, rows 0, 1, 2 and 3
// give pair 0, the ad, pair 1 and pair 2; without one, row and pair are the same. Has to agree
// with the row count below.
std::optional<size_t> PopGamePictureListViewController::pairOfRow(long row) const
{
    if (!m_hyAdvertisement)
        return static_cast<size_t>(row);
    if (row == 1)
        return std::nullopt;
    return static_cast<size_t>(row == 0 ? 0 : row - 1);
}

long PopGamePictureListViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    // No pictures means no rows, even with an ad. So when the ad counts, there is a first pair
    // above it and row 1 exists.
    if (m_picList.empty())
        return 0;
    // Rounded up for an odd number: 5 pictures take 3 rows, or 4 with an ad.
    return static_cast<long>((m_picList.size() + 1) / 2) + (m_hyAdvertisement ? 1 : 0);
}

CGFloat PopGamePictureListViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return kRowHeight;
}

// Needs m_hyAdvertisement to be set. That holds for its caller, as pairOfRow gives no pair only
// when there is an ad.
std::shared_ptr<UITableViewCell> PopGamePictureListViewController::adCell(UITableView& tableView)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kAdIdentifier);
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kAdIdentifier);
        cell->setBackgroundColor(UIColor::whiteColor());
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        CGRect bounds = CGRectMake(0, 0, view()->bounds().size.width, kRowHeight);
        auto image = std::make_shared<UIImageView>(CGRectMake(kPictureListMargin, 5, bounds.size.width - 2 * kPictureListMargin, bounds.size.height - 10));
        image->setTag(kAdImageTag);
        image->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        // Sits in the top right corner and is held there by its flexible left margin. On a page
        // 320 wide the image is 306 wide and the badge starts at 274.
        auto badge = std::make_shared<UIImageView>(CGRectMake(image->bounds().size.width - 32, 0, 32, 32));
        badge->setImage(UIImage::imageNamed("live_list_ad.png"));
        badge->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
        image->addSubview(badge);
        cell->contentView()->addSubview(image);
    }
    // Done for new and reused cells alike, because the ad may have changed since the cell was
    // built.
    if (auto* image = dynamic_cast<UIImageView*>(cell->contentView()->viewWithTag(kAdImageTag))) {
        std::string address = m_hyAdvertisement->custom ? m_hyAdvertisement->custom->ad_url : std::string();
        setImageWithURL_placeholderImage(*image, address, UIImage::imageNamed("placeholder-scoll"));
    }
    std::string title = m_hyAdvertisement->custom ? m_hyAdvertisement->custom->ad_title : std::string();
    // Reported whenever the table asks for this row, so scrolling back to the ad counts as another
    // showing.
    DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(false, m_hyAdvertisement->originalityId, title, kAdReportPosition);
    m_hyAdvertisement->show();
    return cell;
}

std::shared_ptr<UITableViewCell> PopGamePictureListViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto pair = pairOfRow(indexPath.row());
    if (!pair)
        return adCell(tableView);
    auto row = std::dynamic_pointer_cast<GridViewRow>(tableView.dequeueReusableCellWithIdentifier(kRowIdentifier));
    if (!row) {
        row = std::make_shared<GridViewRow>(UITableViewCellStyle::Default, kRowIdentifier);
        row->setBackgroundColor(UIColor::whiteColor());
        row->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    std::vector<std::any> items;
    // The second bound matters for an odd number of pictures: with 5, pair 2 covers indexes 4 and
    // 5 and gets only 4, so the last row has one cell.
    for (size_t index = *pair * 2; index < *pair * 2 + 2 && index < m_picList.size(); ++index)
        items.emplace_back(m_picList[index]);
    // The row keeps this closure, the table keeps the row and the page keeps the table. A strong
    // pointer would close that circle and the page would never be released.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    row->setCreateCellView([weakSelf]() -> std::shared_ptr<UIView> {
        auto cell = PopGamePictureCell::loadFromXib();
        cell->setDidTapCell([weakSelf](const std::shared_ptr<PopGamePicture>& picture) {
            if (auto self = std::dynamic_pointer_cast<PopGamePictureListViewController>(weakSelf.lock()))
                self->didTapCell(picture);
        });
        return cell;
    });
    // Two cells share what the margins and the gap leave: at a width of 320 each is 150 wide, and
    // they start at 7 and 163.
    double width = (view()->bounds().size.width - kPictureListMargin - kPictureListMargin - kPictureListGap) / 2;
    row->showRowCellWithData_handleCell(items, [width](UIView& cell, long index) {
        cell.setFrame(CGRectMake(kPictureListMargin + static_cast<double>(index) * (width + kPictureListGap), kPictureListMargin, width, kCellHeight));
    });
    return row;
}

void PopGamePictureListViewController::tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // Only the ad's row reacts to selection; pictures report their taps through didTapCell.
    if (pairOfRow(indexPath.row()) || !m_hyAdvertisement)
        return;
    // A pointer of its own keeps the ad alive for the reports, even if m_hyAdvertisement is
    // replaced meanwhile.
    auto ad = m_hyAdvertisement;
    ad->click();
    std::string title = ad->custom ? ad->custom->ad_title : std::string();
    DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, ad->originalityId, title, kAdReportPosition);
    // The download is reported only for an ad that names a game.
    if (!ad->gameId.empty())
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(ad->gameId, ad->gameName, true, kAdReportPosition);
}

// Finds the tapped picture by its address, since the cell hands over the picture and not its
// index. If several share the address, the last one is selected; with no match it is the first.
// The viewer gets the picUrl as it is, not the one the cell derives for its size.
void PopGamePictureListViewController::didTapCell(const std::shared_ptr<PopGamePicture>& picture)
{
    std::vector<std::pair<std::string, std::string>> pictures;
    long selected = 0;
    for (size_t index = 0; index < m_picList.size(); ++index) {
        pictures.emplace_back(m_picList[index]->title, m_picList[index]->picUrl);
        if (picture && m_picList[index]->picUrl == picture->picUrl)
            selected = static_cast<long>(index);
    }
    if (navigationController())
        navigationController()->pushViewController_animated(photoViewer(pictures, selected, std::string()), true);
}
