#pragma once

#include "Controller/Picture/PhotosTableView.h"

// The compact list of one picture section's groups: the same paging and
// read marks as the channel's list, without a list ad, in rows of a small
// cover beside the title and the picture count. A group reads as read when
// the section's read-mark file holds it or the service says so. A refresh
// first stops every picture-list request still on its way.
class PicPhotosTableView : public PhotosTableView {
public:
    static constexpr CGFloat kRowHeight = 78;
    static constexpr CGFloat kLastRowHeight = 83;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void callbackForRead(const std::shared_ptr<Photos>& group) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    bool showsListAd() const override { return false; }
};
