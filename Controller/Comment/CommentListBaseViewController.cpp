/*
 * Serves the comment table from m_comments and lays the input over it on demand. Row count, cells
 * and heights all come from that one vector, so code that changes it has to reload the table
 * afterwards, as insertLocalComment does. m_lastLoadFailed picks the text of the empty page and
 * decides whether a tap on it retries. openCommentInput makes the input on first use and keeps it;
 * m_isComment turns true at each opening and false when the input calls hideSendCommentView.
 */
#include "Controller/Comment/CommentListBaseViewController.h"

#include "Controller/Comment/CommentBarView.h"
#include "Controller/Comment/CommentErrorTableViewCell.h"
#include "Controller/Comment/CommentInputOverlay.h"
#include "Controller/Comment/CommentViewCell.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/Utility.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

namespace {


}

CommentListBaseViewController::CommentListBaseViewController(std::string nibName)
    : BaseUIViewController(std::move(nibName))
{
}

CommentListBaseViewController::~CommentListBaseViewController()
{
    // Someone else may still hold the table or the input, so their links back to this controller
    // are cut here. Both can be null: the table before loadView, the input before the first
    // opening.
    if (m_tableView) {
        m_tableView->setDelegate({});
        m_tableView->setDataSource({});
        m_tableView->setPullDelegate({});
    }
    if (m_sendCommentView)
        m_sendCommentView->setDelegate({});
}

// The screen: the list above a bar with the comment button.
void CommentListBaseViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    auto view = std::make_shared<UIView>(screen);
    view->setBackgroundColor(UIColor::whiteColor());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);

    m_tableView = std::make_shared<PullTableView>(CGRectMake(0, 0, screen.size.width, screen.size.height - CommentBarView::kHeight));
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    view->addSubview(m_tableView);

    auto bar = std::make_shared<CommentBarView>(screen);
    view->addSubview(bar);
    m_commentButton = bar->commentButton();
    setView(view);

    auto self = std::dynamic_pointer_cast<CommentListBaseViewController>(sharedController());
    m_tableView->setDataSource(self);
    m_tableView->setDelegate(self);
    m_tableView->setPullDelegate(self);
}

void CommentListBaseViewController::setTitleText(const std::string& title)
{
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(title));
}

void CommentListBaseViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    setLeftBarButtonItem(*navigationItem(), Utility::navigationBackItemWithTarget_Selector(whileAlive(&CommentListBaseViewController::navigationBackItemPressed)));
    // Paired with the end event in viewWillDisappear, which must send the same page name.
    DataReporter::trackEventPageStartWithPageName(pageName);
}

void CommentListBaseViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(pageName);
}

void CommentListBaseViewController::willRotateToInterfaceOrientation_duration(UIInterfaceOrientation, double)
{
    if (m_sendCommentView)
        m_sendCommentView->hiddenKeyBoard();
}

void CommentListBaseViewController::navigationBackItemPressed()
{
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

bool CommentListBaseViewController::respondsToSelector(std::string_view selector) const
{
    // The two pull callbacks are claimed here for the subclasses to implement; the other two are
    // answered in this class. An optional callback added later needs its name here for the class
    // to report it.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage";
}

long CommentListBaseViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_comments.size());
}

std::shared_ptr<UITableViewCell> CommentListBaseViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<CommentViewCell>(tableView.dequeueReusableCellWithIdentifier(CommentViewCell::reuseIdentifier));
    if (!cell)
        cell = CommentViewCell::loadFromXib();
    // A negative row turns into a huge value here and fails the bound check. Past the end the cell
    // goes out as it is, and a reused one still shows its former comment.
    auto row = static_cast<size_t>(indexPath.row());
    if (row < m_comments.size())
        cell->loadDataWithModel(m_comments[row]);
    return cell;
}

CGFloat CommentListBaseViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    auto row = static_cast<size_t>(indexPath.row());
    // A row past the end is measured as empty text, which gives 15 plus the fixed part. The cell
    // sizes its label with the same cellHeightWithContent, so row and label follow one measure.
    std::string content = row < m_comments.size() ? m_comments[row]->content : std::string();
    return CommentViewCell::cellHeightWithContent(content) + CommentViewCell::fixedRowPart;
}

void CommentListBaseViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
}

std::string CommentListBaseViewController::tipMessage()
{
    return m_lastLoadFailed ? CommentErrorTableViewCell::loadFailedText : CommentErrorTableViewCell::noCommentsText;
}

void CommentListBaseViewController::openCommentInput(const std::optional<std::string>& topicId)
{
    // Later openings reuse the same input, so a draft it kept survives; only the topic is set
    // anew.
    if (!m_sendCommentView) {
        m_sendCommentView = makeCommentInput();
        m_sendCommentView->attachTo_delegate(*view(), std::dynamic_pointer_cast<SendCommentDelegate>(sharedController()));
    }
    m_sendCommentView->showWithTopicId(topicId);
    m_isComment = true;
}

std::shared_ptr<Comment> CommentListBaseViewController::insertLocalComment(const std::string& typed)
{
    auto trimmed = trimString(typed);
    // Blank text adds no row, and the null result tells the caller so.
    if (!trimmed)
        return nullptr;
    auto comment = Comment::localCommentWithContent(*trimmed);
    // The new comment becomes row 0 and the rows already listed move down by one.
    m_comments.insert(m_comments.begin(), comment);
    m_tableView->reloadData();
    return comment;
}
