/*
 * Fills the compact rows from the groups that the base list holds, and keeps their read colour
 * current. A group read elsewhere arrives through callbackForRead, which stores the mark and
 * reloads the clicked row, so the cell method picks the colour again from the stored mark.
 */
#include "Controller/Picture/PicPhotosTableView.h"

#include "Controller/Picture/PicPhotosCell.h"
#include "Model/Picture/Photos.h"
#include "Protocol/Picture/PhotosListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIImage+TempImage.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

CGFloat PicPhotosTableView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    return indexPath.row() == rowCount() - 1 ? kLastRowHeight : kRowHeight;
}

std::shared_ptr<UITableViewCell> PicPhotosTableView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<PicPhotosCell>(tableView.dequeueReusableCellWithIdentifier(PicPhotosCell::kReuseIdentifier));
    if (!cell) {
        cell = PicPhotosCell::loadFromXib();
        cell->setBackgroundColor(UIColor::clearColor());
    }
    auto group = groupAtRow(indexPath.row());
    if (!group)
        return cell;
    auto placeholder = placeholderImageWithSize(CGSizeMake(PicPhotosCell::kCoverWidth, PicPhotosCell::kCoverHeight));
    setImageWithURL_placeholderImage(*cell->picImageView(), group->bigUrl, placeholder);
    cell->titleLable()->setText(group->title);
    cell->titleLable()->setTextColor(hasReadMark(*group) || group->isRead ? UIColor::grayColor() : UIColor::blackColor());
    cell->IDlable()->setText(std::to_string(group->picCount));
    return cell;
}

void PicPhotosTableView::pullTableViewDidTriggerRefresh(PullTableView& table)
{
    // Cancelling has to come before the base call: the key covers all requests filed under it, so
    // the reverse order could also stop one that the base call had just started.
    RequestHelper::cancelRequestsWithKey(PhotosListRequest::kRequestKey);
    PhotosTableView::pullTableViewDidTriggerRefresh(table);
}

// The group screen tells of a group read there: its row turns grey.
void PicPhotosTableView::callbackForRead(const std::shared_ptr<Photos>& group)
{
    // A group already marked needs neither a second mark nor a reload.
    if (!group || hasReadMark(*group))
        return;
    markRead(*group);
    // The clicked row may be unset, or past the end if the list has shrunk since the click; with
    // 20 rows only 0 to 19 are reloaded.
    if (clickRow() && *clickRow() < tableView()->numberOfRowsInSection(0))
        tableView()->reloadRowsAtIndexPaths_withRowAnimation({ NSIndexPath(0, *clickRow()) }, UITableViewRowAnimation::None);
}
