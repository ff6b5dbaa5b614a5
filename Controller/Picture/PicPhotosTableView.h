#pragma once

#include "Controller/Picture/PhotosTableView.h"

// The compact list of one picture section's groups: the same paging,
// refresh and read marks as the channel's list, without a list ad, in
// rows of a small cover beside the title and the picture count.
class PicPhotosTableView : public PhotosTableView {
public:
    static constexpr CGFloat kRowHeight = 78;
    static constexpr CGFloat kLastRowHeight = 83;

    void callbackForRead(const std::shared_ptr<Photos>& group) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    bool showsListAd() const override { return false; }
};
