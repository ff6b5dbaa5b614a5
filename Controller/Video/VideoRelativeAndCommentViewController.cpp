/*
 * Maps the flat row numbers of one table onto an ad row, a related head and grid, a comments head
 * and the comments. The layout is not stored: rowKind and firstCommentRow each work it out from
 * hasAdRow and the related array, so the two must agree, and the table needs a reload when either
 * input changes. The count, height and cell methods rest on them. The grid belongs to a child
 * controller made once, whose view is hosted in a cell of this table.
 */
#include "Controller/Video/VideoRelativeAndCommentViewController.h"

#include "Controller/FrontPage/HeadCell.h"
#include "Controller/FrontPage/HeadPageDataModel.h"
#include "Controller/Video/VideoCommentListDelegate.h"
#include "Controller/Video/VideoRelativeViewController.h"
#include "platform/ui/UIScreen.h"
#include "shell/Config.h"

namespace {

constexpr const char* kGridRowIdentifier = "relativeCell";
// Both heights are for a screen 320 wide and are scaled by the real width where they are used: on
// a 375 wide screen 270 becomes about 316.
constexpr CGFloat kGridHeightWithAds = 270;
constexpr CGFloat kGridHeight = 310;

CGFloat screenWidth()
{
    return UIScreen::mainScreen().bounds().size.width;
}

UIColor hairlineColor()
{
    return UIColor(219 / 255.0, 219 / 255.0, 221 / 255.0, 1);
}

// A negative top asks for the lower edge of a head row. At scale 2 the line is 0.5 thick and
// starts at 40 - 0.5 = 39.5, so it still ends inside the row.
void addHairline(UIView& cell, CGFloat top)
{
    CGFloat thickness = UIScreen::mainScreen().scale() >= 2 ? 0.5 : 1;
    auto line = std::make_shared<UIView>(CGRectMake(0, top < 0 ? VideoRelativeAndCommentViewController::headRowHeight - thickness : top,
        screenWidth(), thickness));
    line->setBackgroundColor(hairlineColor());
    cell.addSubview(line);
}

} // namespace

VideoRelativeAndCommentViewController::VideoRelativeAndCommentViewController() = default;

VideoRelativeAndCommentViewController::~VideoRelativeAndCommentViewController()
{
    // Others may hold the grid through relativeViewController(), so it can outlive this pane;
    // without its delegate it reports no more scrolling.
    if (m_relativeViewController)
        m_relativeViewController->setViewDelegate({});
}

const std::shared_ptr<VideoRelativeViewController>& VideoRelativeAndCommentViewController::relativeViewController()
{
    // hasRelatedVideos comes through here as well, so merely counting rows creates the grid and
    // loads its view.
    if (!m_relativeViewController) {
        m_relativeViewController = std::make_shared<VideoRelativeViewController>();
        m_relativeViewController->view()->setFrame(CGRectMake(0, 0, screenWidth(), screenWidth() / 320 * kGridHeightWithAds));
    }
    return m_relativeViewController;
}

// The ad cell sets the search word to its game; until then "more" searches
// with a blank.
void VideoRelativeAndCommentViewController::viewDidLoad()
{
    VideoCommentListViewController::viewDidLoad();
    Config::setVideoRelatedMoreSearchTitle(" ");
}

void VideoRelativeAndCommentViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    getGameRelateAdvertisement();
    // The page number goes back to 1 before the topic request is sent, so a refresh does not carry
    // on from a later page.
    setPageIndex(1);
    getTopicIdRequest();
    if (auto delegate = listDelegate())
        delegate->refreshRelativeVideo();
}

void VideoRelativeAndCommentViewController::GameRelateRequestFinishedWithData(const std::vector<std::shared_ptr<ModelBase>>& offers)
{
    // Only when no offers came and none are held does the search word go back to a blank. An empty
    // answer while offers are held still goes to replaceAdvertisements.
    if (offers.empty() && advertisementDataArray().empty()) {
        Config::setVideoRelatedMoreSearchTitle(" ");
        return;
    }
    replaceAdvertisements(offers);
}

// Rows ---------------------------------------------------------------------------

bool VideoRelativeAndCommentViewController::hasRelatedVideos()
{
    return !relativeViewController()->relativeVideoArray().empty();
}

// One for the comments head, one more for an ad, two more for the related head and grid. With
// everything present that is 1 + 2 + 1 = 4; with neither, 1.
long VideoRelativeAndCommentViewController::firstCommentRow()
{
    return (hasAdRow() ? 1 : 0) + (hasRelatedVideos() ? 2 : 0) + 1;
}

// Shifts the row to its place in the full layout, stepping over absent rows. With no ad and no
// related videos, row 0 becomes 1, then 3, the comments head; row 1 becomes 4, a comment. This
// matches firstCommentRow, which gives 1 there.
VideoRelativeAndCommentViewController::Row VideoRelativeAndCommentViewController::rowKind(long row)
{
    static constexpr Row leading[] = { Row::Ad, Row::RelatedHead, Row::RelatedGrid, Row::CommentsHead };
    long skipped = row + (hasAdRow() ? 0 : 1);
    if (!hasRelatedVideos() && skipped >= 1)
        skipped += 2;
    return skipped < 4 ? leading[skipped] : Row::Comment;
}

long VideoRelativeAndCommentViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    // An empty comment list still counts one row, which shows the status cell.
    return firstCommentRow() + std::max<long>(1, static_cast<long>(commentsArray().size()));
}

CGFloat VideoRelativeAndCommentViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    switch (rowKind(indexPath.row())) {
    case Row::Ad:
        return adRowHeight;
    case Row::RelatedHead:
    case Row::CommentsHead:
        return headRowHeight;
    case Row::RelatedGrid:
        return screenWidth() / 320 * (hasAdRow() ? kGridHeightWithAds : kGridHeight);
    case Row::Comment:
        break;
    }
    // This must come before the index is used: the status row would give index 0 into an empty
    // array.
    if (commentsArray().empty())
        return statusRowHeight;
    return commentRowHeight(static_cast<size_t>(indexPath.row() - firstCommentRow()));
}

std::shared_ptr<UITableViewCell> VideoRelativeAndCommentViewController::tableView_cellForRowAtIndexPath(UITableView& tableView,
    const NSIndexPath& indexPath)
{
    Row kind = rowKind(indexPath.row());
    switch (kind) {
    case Row::Ad:
        return adCell(tableView);
    case Row::RelatedHead:
    case Row::CommentsHead:
        return headCell(tableView, kind);
    case Row::RelatedGrid:
        return gridCell(tableView);
    case Row::Comment:
        break;
    }
    if (commentsArray().empty())
        return statusCell(tableView);
    return commentCell(tableView, static_cast<size_t>(indexPath.row() - firstCommentRow()));
}

std::shared_ptr<UITableViewCell> VideoRelativeAndCommentViewController::headCell(UITableView& tableView, Row kind)
{
    auto cell = std::dynamic_pointer_cast<HeadCell>(tableView.dequeueReusableCellWithIdentifier(HeadCell::kReuseIdentifier));
    // The hairlines are added only to a new cell; adding them on reuse would pile up subviews.
    if (!cell) {
        cell = HeadCell::loadFromXib();
        cell->setBackgroundColor(UIColor::whiteColor());
        addHairline(*cell, 0);
        addHairline(*cell, -1);
    }
    bool related = kind == Row::RelatedHead;
    bool withMore = related && !Config::isLocalAdHidden();
    auto model = std::make_shared<HeadPageDataModel>(withMore ? HeadPageCellVideoHeader : HeadPageCellHeader);
    std::string configured = Config::getVideoRelatedTitle();
    // The comments head has a fixed title. The related head takes the configured one and falls
    // back to relatedTitle when that is empty.
    model->title = !related ? commentsTitle : configured.empty() ? relatedTitle : configured;
    // Both heads share one reuse identifier, so a cell that served the related head may return as
    // the comments head and must not keep its handler.
    cell->didTapMoreButton = nullptr;
    if (withMore) {
        // The handler lives in a cell of this pane's own list, so it holds the pane weakly to
        // avoid an ownership cycle. With the pane or its delegate gone, a tap does nothing.
        std::weak_ptr<VideoRelativeAndCommentViewController> weakSelf
            = std::dynamic_pointer_cast<VideoRelativeAndCommentViewController>(sharedController());
        cell->didTapMoreButton = [weakSelf](UIButton&) {
            auto self = weakSelf.lock();
            if (auto delegate = self ? self->listDelegate() : nullptr)
                delegate->moreRelativeVedioClicked();
        };
    }
    cell->loadDataWithModel(model);
    return cell;
}

// The grid's one view travels into whichever cell shows it.
std::shared_ptr<UITableViewCell> VideoRelativeAndCommentViewController::gridCell(UITableView& tableView)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kGridRowIdentifier);
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kGridRowIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(UIColor::clearColor());
    }
    const auto& grid = relativeViewController()->view();
    // Nothing moves when the same cell comes back. Otherwise the view leaves its former cell
    // before it joins this one.
    if (grid->superview() != cell->contentView().get()) {
        grid->removeFromSuperview();
        cell->contentView()->addSubview(grid);
    }
    return cell;
}
