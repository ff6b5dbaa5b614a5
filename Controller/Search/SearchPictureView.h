#pragma once

#include "Controller/Search/SearchCategoryView.h"

#include <memory>

// The picture pane of a strategy zone's search: matching picture groups,
// one a row.
class SearchPictureView : public SearchCategoryView {
public:
    static constexpr const char* kEmptyText = "暂时没找到您想要的图片";

    SearchPictureView();

    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    std::string emptyText() const override { return kEmptyText; }
    std::vector<std::shared_ptr<ModelBase>> recordsOfAnswer(const Value& answer) override;
};
