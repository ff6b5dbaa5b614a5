/*
 * Fills the picture-group page from the local database and opens a tapped group in the photo
 * viewer. Outside edit mode a row tap parses the group's stored JSON into pictures; in edit mode
 * the cell's own handler calls toggle, which keeps the marks and reports them to the screen. Marks
 * are matched by pointer, so they belong to the objects of the current m_dataArray and should be
 * cleared before a reload replaces them.
 */
#include "Controller/Personal/Collect/CollectPhotoGroupsView.h"

#include "Controller/Picture/CMSPhotosCell.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Model/Picture/Picture.h"
#include "Model/Picture/PictureList.h"
#include "Protocol/Picture/StrategyPhotosListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/PersonalDatabaseManager.h"
#include "foundation/Model/StrategyImageGrp.h"
#include "foundation/Utility.h"
#include "platform/foundation/JSON.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"

#include <algorithm>

void CollectPhotoGroupsView::autoRefreshList()
{
    // A failed read gives an empty list, so the table shows its empty state instead of old rows.
    m_dataArray = PersonalDatabaseManager::sharePersonalDatabaseManager()->getAllFavoritePhotoGroup().value_or(decltype(m_dataArray) {});
    dataTableView()->setTableRefreshID("HistroyList_RefreshDate");
    dataTableView()->reloadData();
}

bool CollectPhotoGroupsView::storeIsEmpty() const
{
    return PersonalDatabaseManager::sharePersonalDatabaseManager()->getFavoritePhotoGroupCount() == 0;
}

void CollectPhotoGroupsView::clearStore()
{
    PersonalDatabaseManager::sharePersonalDatabaseManager()->clearFavoritePhotos();
}

long CollectPhotoGroupsView::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_dataArray.size());
}

CGFloat CollectPhotoGroupsView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // A negative row turns into a huge size_t, so the one upper-bound test catches it as well as a
    // row past the end.
    size_t row = static_cast<size_t>(indexPath.row());
    return CMSPhotosCell::hightforData(row < m_dataArray.size() ? m_dataArray[row].get() : nullptr);
}

std::shared_ptr<UITableViewCell> CollectPhotoGroupsView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<CMSPhotosCell>(tableView.dequeueReusableCellWithIdentifier(CMSPhotosCell::kReuseIdentifier));
    // The white background and the hidden collect button are set once, as a reused cell keeps
    // them; whatever depends on the row is set again below.
    if (!cell) {
        cell = std::make_shared<CMSPhotosCell>();
        cell->setBackgroundColor(UIColor::whiteColor());
        cell->collectBtn()->setHidden(true);
    }
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    size_t row = static_cast<size_t>(indexPath.row());
    // A row past the data still has to return a cell, so it goes back without data or a new
    // handler.
    if (row >= m_dataArray.size())
        return cell;
    auto group = m_dataArray[row];
    cell->setEditing_animated(tableView.isEditing(), false);
    // Worked out from the marks each time, because a reused cell still carries the tick of the row
    // it showed before.
    cell->setIsSelect(std::find(m_selectPhotosArray.begin(), m_selectPhotosArray.end(), group) != m_selectPhotosArray.end());
    cell->layoutSubviewsWithData(group);
    // The page owns the table and the table its cells, so a strong pointer in the handler would
    // close a cycle and keep the page alive.
    std::weak_ptr<UIResponder> weak = weak_from_this();
    cell->edtingHandler = [weak](const std::shared_ptr<StrategyImageGrp>& tapped) {
        if (auto page = std::dynamic_pointer_cast<CollectPhotoGroupsView>(weak.lock()))
            page->toggle(tapped);
    };
    return cell;
}

// Flips one group and then reports the full list, not the change. With A and B marked, a tap on A
// leaves B; a tap on C then gives B, C, in the order of tapping.
void CollectPhotoGroupsView::toggle(const std::shared_ptr<StrategyImageGrp>& group)
{
    auto found = std::find(m_selectPhotosArray.begin(), m_selectPhotosArray.end(), group);
    if (found != m_selectPhotosArray.end())
        m_selectPhotosArray.erase(found);
    else
        m_selectPhotosArray.push_back(group);
    reportMarks(Marks(m_selectPhotosArray.begin(), m_selectPhotosArray.end()));
}

void CollectPhotoGroupsView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    size_t row = static_cast<size_t>(indexPath.row());
    // In edit mode marking is left to the cell's handler, so a row selection must not open the
    // viewer.
    if (tableView.isEditing() || row >= m_dataArray.size())
        return;
    m_detail = m_dataArray[row];
    std::vector<std::shared_ptr<Picture>> pictures;
    // If the stored text gives no list, the viewer still opens, with no pictures.
    if (auto list = StrategyPhotosListRequest::getResultObjectFromJsonDic(JSON::parseOrNull(m_detail->photos))) {
        for (size_t index = 0; index < list->count(); ++index) {
            // Entries that aren't a Picture come back null and are skipped, so the viewer gets no
            // null items.
            if (auto picture = list->objectAtIndex<Picture>(index))
                pictures.push_back(picture);
        }
    }
    auto viewer = std::make_shared<PhotoViewController>(pictures, 0, m_detail->title);
    viewer->navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(m_detail->title));
    if (auto* navigation = appNavigation())
        navigation->pushViewController_animated(viewer, true);
}
