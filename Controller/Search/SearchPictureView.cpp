/*
 * Supplies the picture search with its records and rows, leaving the rest to SearchCategoryView.
 * recordsOfAnswer turns the answer's picture entry into group records, and the cell method later
 * reads them back from dataArray() by row.
 */
#include "Controller/Search/SearchPictureView.h"

#include "Controller/Picture/PhotosCell.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIImage+TempImage.h"
#include "foundation/Model/StrategyImageGrp.h"
#include "foundation/Model/StrategyImageGrpList.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

SearchPictureView::SearchPictureView()
    : SearchCategoryView("picture")
{
    setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(246 / 255.0, 246 / 255.0, 246 / 255.0, 1));
}

std::vector<std::shared_ptr<ModelBase>> SearchPictureView::recordsOfAnswer(const Value& answer)
{
    std::vector<std::shared_ptr<ModelBase>> records;
    // If no list can be made from the entry, the result is empty and the search counts as having
    // found nothing on this page.
    if (auto list = ModelList::createWithArray<StrategyImageGrpList>(answer["picture"])) {
        for (const auto& item : *list)
            records.push_back(item);
    }
    return records;
}

CGFloat SearchPictureView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return PhotosCell::kHeight;
}

std::shared_ptr<UITableViewCell> SearchPictureView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<PhotosCell>(tableView.dequeueReusableCellWithIdentifier(PhotosCell::kReuseIdentifier));
    // Settings that are the same for every row are made once, when a cell is created; a reused
    // cell still has them.
    if (!cell) {
        cell = PhotosCell::loadFromXib();
        cell->setBackgroundColor(UIColor::clearColor());
        cell->setSelectedBackgroundView(std::make_shared<UIView>(cell->frame()));
        cell->spreadImg()->setHidden(true);
    }
    // The cast is unchecked, so recordsOfAnswer must put nothing but StrategyImageGrp records into
    // the array. All that depends on the group is set below for each row, since a reused cell
    // still carries the previous one's.
    const auto& group = static_cast<const StrategyImageGrp&>(*dataArray()[static_cast<size_t>(indexPath.row())]);
    cell->titleLabel()->setText(group.title);
    cell->sizeLabel()->setText(std::to_string(group.picNumber));
    setImageWithURL_placeholderImage(*cell->photosImage(), group.picUrl, placeholderImageWithSize(CGSizeMake(300, 116)));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}
