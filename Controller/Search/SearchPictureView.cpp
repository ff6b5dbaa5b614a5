#include "Controller/Search/SearchPictureView.h"

#include "Controller/Picture/PhotosCell.h"
#include "Protocol/Search/SearchRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIImage+TempImage.h"
#include "foundation/Model/StrategyImageGrp.h"
#include "foundation/Model/StrategyImageGrpList.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

SearchPictureView::SearchPictureView()
{
    setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(246 / 255.0, 246 / 255.0, 246 / 255.0, 1));
}

SearchPictureView::~SearchPictureView()
{
    cancelRequest();
}

void SearchPictureView::autoRefreshList()
{
    autoRefreshListForCategory("picture");
}

void SearchPictureView::getSearchResultData()
{
    cancelRequest();
    m_searchPictureRequst = std::make_shared<SearchRequest>();
    m_searchPictureRequst->delegate = std::dynamic_pointer_cast<SearchPictureView>(sharedView());
    m_searchPictureRequst->fetchSearchResultWithKeyword_pageIndex_searchType_withGamecode(searchKeyword(), dataPageIndex(), "picture", gamecode());
}

void SearchPictureView::cancelRequest()
{
    if (m_searchPictureRequst)
        m_searchPictureRequst->cancel();
}

void SearchPictureView::requestSuccessed_result(RequestHelper&, const RequestResult& result)
{
    std::vector<std::shared_ptr<ModelBase>> records;
    if (auto list = ModelList::createWithArray<StrategyImageGrpList>(result.value["picture"])) {
        for (const auto& item : *list)
            records.push_back(item);
    }
    handleSearchResultPage(std::move(records));
}

void SearchPictureView::requestFailed_errorCode(RequestHelper&, int32_t)
{
    handleSearchResultFailure();
}

long SearchPictureView::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(dataArray().size());
}

CGFloat SearchPictureView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return PhotosCell::kHeight;
}

std::shared_ptr<UITableViewCell> SearchPictureView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<PhotosCell>(tableView.dequeueReusableCellWithIdentifier(PhotosCell::kReuseIdentifier));
    if (!cell) {
        cell = PhotosCell::loadFromXib();
        cell->setBackgroundColor(UIColor::clearColor());
        cell->setSelectedBackgroundView(std::make_shared<UIView>(cell->frame()));
        cell->spreadImg()->setHidden(true);
    }
    const auto& group = static_cast<const StrategyImageGrp&>(*dataArray()[static_cast<size_t>(indexPath.row())]);
    cell->titleLabel()->setText(group.title);
    cell->sizeLabel()->setText(std::to_string(group.picNumber));
    setImageWithURL_placeholderImage(*cell->photosImage(), group.picUrl, placeholderImageWithSize(CGSizeMake(300, 116)));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}

void SearchPictureView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    size_t row = static_cast<size_t>(indexPath.row());
    if (row < dataArray().size())
        selectItem(dataArray()[row]);
}
