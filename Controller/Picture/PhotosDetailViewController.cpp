/*
 * Shows one picture group as a table: a title row, the pictures with their captions, then the
 * first few comments in a second section, above a fixed bar for commenting and sharing.
 * viewDidLoad takes the cached pictures and starts a refresh, which fetches the group if none are
 * cached; the comment lookup comes after that. The view ignores touches until the comments answer
 * or the picture request fails. Rows are built from m_picsArray and m_commArray, so a change to
 * either needs a reloadData. A tap on a picture opens the full-screen viewer.
 */
#include "Controller/Picture/PhotosDetailViewController.h"

#include "Controller/Comment/CommentService.h"
#include "Controller/Comment/CommentViewCell.h"
#include "Controller/Comment/CommentViewController.h"
#include "Controller/Comment/PublicCommentView.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Controller/Picture/PictureCell.h"
#include "Model/Comment/Comment.h"
#include "Model/Comment/CommentList.h"
#include "Model/Picture/Photos.h"
#include "Model/Picture/Picture.h"
#include "Model/Picture/PictureList.h"
#include "Protocol/Picture/PhotosDataService.h"
#include "Protocol/Picture/PhotosDetailRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/AnimationTools.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Category/UIImage+TempImage.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/ShareActinSheetView.h"
#include "shell/ShareFlow.h"

#include <cmath>

namespace {

constexpr const char* kTitleCellIdentifier = "titleCellIdentifier";
constexpr const char* kDefaultTitle = "内涵囧图";

// Leaves 5 points on each side of the screen. Text heights and label frames both use this width,
// so a measured caption fits its label.
double pageWidth()
{
    return UIScreen::mainScreen().bounds().size.width - 10;
}

// The picture's address and size: the big one, else the middle one.
struct PictureSize {
    std::string address;
    double width = 0;
    double height = 0;
};

// Address and size come from the same version of the picture, so the proportions belong to the
// image that is loaded. With neither address the result is empty and its size zero.
PictureSize sizeOf(const Picture& picture)
{
    if (!picture.bigUrl.empty())
        return { picture.bigUrl, static_cast<double>(picture.bigWidth), static_cast<double>(picture.bigHeight) };
    if (!picture.middleUrl.empty())
        return { picture.middleUrl, static_cast<double>(picture.middleWidth), static_cast<double>(picture.middleHeight) };
    return {};
}

// Scales the height to the page width: a 620 by 400 picture on a 320-point screen is 310 * 400 /
// 620 = 200 points high. Zero means there is no image to lay out; the width check also prevents a
// division by zero.
double imageHeightOf(const Picture& picture)
{
    PictureSize size = sizeOf(picture);
    if (size.address.empty() || size.width <= 0)
        return 0;
    return pageWidth() * size.height / size.width;
}

std::string captionOf(const Picture& picture)
{
    return picture.content.empty() ? picture.title : picture.content;
}

double textHeight(const std::string& text, double fontSize)
{
    return heightForString_Size_Font(text, CGSizeMake(pageWidth(), 10000), UIFont::systemFontOfSize(fontSize)).size.height;
}

} // namespace

// Starts with an empty comment list rather than a null one, since commentRows calls count() on it
// before any comments have arrived.
PhotosDetailViewController::PhotosDetailViewController()
    : BaseUIViewController(kInterfaceFile)
    , m_commArray(std::make_shared<CommentList>())
{
}

// The request, the comment service and the comment view can outlive the controller if something
// else holds them, so each is detached to stop it calling back.
PhotosDetailViewController::~PhotosDetailViewController()
{
    if (m_request)
        m_request->delegate.reset();
    if (m_commentService)
        m_commentService->delegate.reset();
    if (m_sendCommentView)
        m_sendCommentView->setDelegate({});
}

void PhotosDetailViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = std::dynamic_pointer_cast<PhotosDetailViewController>(sharedController());
    // Created before the refresh starts, because a group with cached pictures goes straight to the
    // comment lookup.
    m_commentService = std::make_shared<CommentService>();
    m_commentService->delegate = std::dynamic_pointer_cast<CommentServiceDelegate>(self);

    CGRect bounds = view()->bounds();
    m_picsTableView = std::make_shared<PullTableView>(CGRectMake(0, 0, bounds.size.width, bounds.size.height - kBottomBarHeight));
    m_picsTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_picsTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_picsTableView->setDelegate(self);
    m_picsTableView->setDataSource(self);
    m_picsTableView->setPullDelegate(self);
    m_picsTableView->setRefreshViewHidden(true);
    m_picsTableView->setLoadMoreViewHidden(true);
    view()->addSubview(m_picsTableView);
    m_noCommentLabel = std::make_shared<UILabel>(CGRectMake(0, 0, bounds.size.width, 60));
    m_noCommentLabel->setText("暂无评论，快来抢沙发吧～");
    m_noCommentLabel->setTextAlignment(NSTextAlignment::Center);
    m_noCommentLabel->setFont(UIFont::systemFontOfSize(14));
    m_noCommentLabel->setTextColor(colorWithHex("797979"));
    buildBottomBar();

    m_request = std::make_shared<PhotosDetailRequest>();
    m_request->delegate = std::dynamic_pointer_cast<RequestDelegate>(self);
    // The cache is looked up by the group's id, or 0 without a group, so the id is set before the
    // cache is read.
    m_request->cacheId = std::to_string(m_curPhotos ? m_curPhotos->ID : 0);
    m_picsArray = m_request->getCacheData();
    m_picsTableView->reloadData();
    if (pictureCount() == 0)
        m_picsTableView->showLoadingView();
    // Touches stay off from here until getCommentDataSuccess or requestFailed_errorCode turns them
    // on again. Any new way for the loading to end must do the same.
    view()->setUserInteractionEnabled(false);
    m_picsTableView->startRefreshing();
    navigationItem()->setLeftBarButtonItem(
        Utility::navigationBackItemWithTarget_Selector(whileAlive(&PhotosDetailViewController::navigationBackItemPressed)));
}

// On a 320-point screen the comment field spans 12 to 272 and the share button 284 to 308, which
// leaves 12 points on either side of the button. The flexible top margin keeps the bar at the
// bottom when the view's height changes.
void PhotosDetailViewController::buildBottomBar()
{
    double width = UIScreen::mainScreen().bounds().size.width;
    m_bottomBar = std::make_shared<UIView>(CGRectMake(0, view()->bounds().size.height - kBottomBarHeight, width, kBottomBarHeight));
    m_bottomBar->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
    m_bottomBar->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(225 / 255.0, 225 / 255.0, 225 / 255.0, 1));
    m_bottomBar->setOpaque(true);
    view()->addSubview(m_bottomBar);

    m_commButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_commButton->setFrame(CGRectMake(12, 8, width - 60, 32));
    m_commButton->setCornerRadius(16);
    m_commButton->setClipsToBounds(true);
    auto field = UIImage::imageNamed("search_background_white");
    for (unsigned state : { UIControlStateNormal, UIControlStateHighlighted, UIControlStateSelected })
        m_commButton->setBackgroundImage_forState(field, state);
    m_commButton->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    m_commButton->setTitle_forState("   请逼格高的人点我发言", UIControlStateNormal);
    m_commButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_commButton->setTitleColor_forState(colorWithHexString("bababa"), UIControlStateNormal);
    auto comment = whileAlive(&PhotosDetailViewController::commButtonClick);
    m_commButton->addTarget_action_forControlEvents(this, [comment](UIControl&) { comment(); }, UIControlEventTouchUpInside);
    m_bottomBar->addSubview(m_commButton);

    m_shareButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_shareButton->setFrame(CGRectMake(width - 12 - 24, 11, 24, 24));
    m_shareButton->setBackgroundImage_forState(UIImage::imageNamed("share_btn_normal"), UIControlStateNormal);
    m_shareButton->setBackgroundImage_forState(UIImage::imageNamed("share_btn_highlight"), UIControlStateHighlighted);
    auto share = whileAlive(&PhotosDetailViewController::shareButtonClick);
    m_shareButton->addTarget_action_forControlEvents(this, [share](UIControl&) { share(); }, UIControlEventTouchUpInside);
    m_bottomBar->addSubview(m_shareButton);
}

void PhotosDetailViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(m_navTitle));
    // Paired with the page end in viewWillDisappear; both have to report the same page name.
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void PhotosDetailViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

void PhotosDetailViewController::navigationBackItemPressed()
{
    // Posted before back() runs. The right swipe goes through this method too, so both ways out
    // send the notification.
    NSNotificationCenter::defaultCenter().postNotification(kBackNotification);
    back();
}

void PhotosDetailViewController::gesturesSwipeRightAction()
{
    navigationBackItemPressed();
}

// Loading -------------------------------------------------------------------------

long PhotosDetailViewController::pictureCount() const
{
    // A missing list counts as empty, so a count above zero also proves that m_picsArray can be
    // dereferenced.
    return m_picsArray ? static_cast<long>(m_picsArray->count()) : 0;
}

long PhotosDetailViewController::commentRows() const
{
    // The list can hold more than is shown, for example after a local comment is added to a full
    // one; the cap keeps the rows within kShownComments.
    return std::min<long>(static_cast<long>(m_commArray->count()), kShownComments);
}

void PhotosDetailViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // Pictures already on hand, from the cache or an earlier answer, are not fetched again; the
    // refresh then just looks up the comments.
    if (pictureCount() == 0) {
        getPicsList();
        return;
    }
    m_picsTableView->reloadData();
    m_picsTableView->stopRefreshing();
    m_picsTableView->stopLoadingMore();
    lookUpCommentTopic();
}

void PhotosDetailViewController::getPicsList()
{
    if (pictureCount() == 0)
        m_picsTableView->showLoadingView();
    m_request->PhotosDetailWithParams(Dictionary {
        { "photosID", std::to_string(m_curPhotos ? m_curPhotos->ID : 0) },
        { "platCode", "IOS" },
    });
}

void PhotosDetailViewController::submit()
{
    if (!m_curPhotos)
        return;
    // Marked before the delegate is called, so the delegate receives a record that already counts
    // as read.
    m_curPhotos->isRead = true;
    if (auto delegate = m_delegate.lock())
        delegate->callbackForRead(m_curPhotos);
}

void PhotosDetailViewController::lookUpCommentTopic()
{
    if (!m_curPhotos)
        return;
    // The source string begins with the group's id: group 42 gives 42_1_10009. The page size
    // matches the number of rows commentRows allows.
    m_commentService->getTopicIdRequest_andSourceString_andPageSize(m_curPhotos->title, std::to_string(m_curPhotos->ID) + "_1_10009",
        kShownComments);
}

void PhotosDetailViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (&request != m_request.get())
        return;
    // Cleared before the reload so that tipMessage gives the text for an empty group, not the one
    // for a failure. A null list from the result is read by pictureCount as no pictures.
    m_requestFailed = false;
    m_picsArray = result.modelAs<PictureList>();
    m_picsTableView->reloadData();
    m_picsTableView->stopRefreshing();
    m_picsTableView->stopLoadingMore();
    lookUpCommentTopic();
}

void PhotosDetailViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (&request != m_request.get())
        return;
    // Set before the table is reloaded, because tipMessage reads it to offer a retry.
    m_requestFailed = true;
    m_picsTableView->reloadData();
    m_picsTableView->setRequestFailed(true);
    m_picsTableView->stopRefreshingUnRefreshDate();
    m_picsTableView->stopLoadingMore();
    m_picsTableView->refreshTable();
    // No comment lookup follows a failure, so touches have to be restored here.
    view()->setUserInteractionEnabled(true);
}

std::string PhotosDetailViewController::tipMessage()
{
    return m_requestFailed ? "加载失败，点击这里重新试试" : "内容暂时为空，敬请期待～";
}

// Names the optional callbacks this controller answers to. A new one has to be added by its exact
// name, or a caller that asks first will pass it over.
bool PhotosDetailViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage";
}

// Comments ------------------------------------------------------------------------

void PhotosDetailViewController::showCommentCount()
{
    auto item = Utility::commentNavigationButtonItemWithImageName_pressImageName_title_frame_target_Selector("game_common_comment",
        "game_common_comment_selected", std::to_string(m_commCount), CGRectMake(0, 0, 21, 20),
        whileAlive(&PhotosDetailViewController::clickComment));
    navigationItem()->setRightBarButtonItem(item);
}

// Also handles a failed lookup: the rows and the count are then taken from what the service holds,
// and touches are restored either way.
void PhotosDetailViewController::getCommentDataSuccess(bool success)
{
    if (success) {
        if (auto item = navigationItem()->rightBarButtonItem())
            item->setEnabled(true);
    }
    if (pictureCount() > 0) {
        // The list is shared with the service, not copied, so a comment inserted later goes into
        // the service's list too. An empty list replaces a null one to keep count() callable.
        m_commArray = m_commentService->commentArray ? m_commentService->commentArray : std::make_shared<CommentList>();
        m_picsTableView->reloadData();
        // A negative total becomes 0; converted to unsigned long directly, -1 would turn into a
        // huge count.
        m_commCount = static_cast<unsigned long>(std::max(0, m_commentService->total));
        showCommentCount();
        m_picsTableView->setTableFooterView(m_commArray->count() == 0 ? std::static_pointer_cast<UIView>(m_noCommentLabel) : nullptr);
        if (auto* navigation = navigationController())
            navigation->view()->setUserInteractionEnabled(true);
    }
    view()->setUserInteractionEnabled(true);
}

void PhotosDetailViewController::commButtonClick()
{
    // The flag is set while the comment view is open and cleared by sending or hiding, so a second
    // tap does not open it again.
    if (m_isComment)
        return;
    DataReporter::trackEventCommentWithPageName(kPageName);
    if (!m_sendCommentView) {
        m_sendCommentView = PublicCommentView::loadFromXib();
        m_sendCommentView->addTextView();
        m_sendCommentView->setDelegate(std::dynamic_pointer_cast<SendCommentDelegate>(sharedController()));
        m_sendCommentView->setFrame(CGRectMake(0, 0, view()->bounds().size.width, view()->bounds().size.height));
        m_sendCommentView->setAlpha(0);
        view()->addSubview(m_sendCommentView);
    }
    // Without a topic id from the service the comment view is given no topic, rather than an empty
    // string.
    std::optional<std::string> topic;
    if (!m_commentService->commendId.empty())
        topic = m_commentService->commendId;
    m_sendCommentView->setTopicId(topic);
    m_sendCommentView->textViewBecomeFirstResponder();
    AnimationTools::showView_withTime(*m_sendCommentView, 0.3);
    m_isComment = true;
}

void PhotosDetailViewController::sendButtonClickedWithString(const std::string& text)
{
    m_isComment = false;
    if (m_commArray->count() == 0)
        m_picsTableView->setTableFooterView(nullptr);
    auto trimmed = trimString(text);
    if (!trimmed)
        return;
    // The new comment is shown at once, first in the list, without a reload from the service. If
    // the rows are already at the limit the last one drops out of view, while the count still goes
    // up, say from 12 to 13.
    m_commArray->insertObject_atIndex(Comment::localCommentWithContent(*trimmed), 0);
    ++m_commCount;
    showCommentCount();
    m_picsTableView->reloadData();
}

void PhotosDetailViewController::hideSendCommentView()
{
    // Lets the comment button open the view again after it was dismissed without sending.
    m_isComment = false;
}

void PhotosDetailViewController::clickComment()
{
    auto list = std::make_shared<CommentViewController>();
    list->commentId = m_commentService->commendId;
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(list, true);
}

// Share -----------------------------------------------------------------------------

std::string PhotosDetailViewController::shareURL() const
{
    // An empty title falls back to the default, the same rule sharedGroup applies, so the link and
    // the shared group carry the same title.
    std::string title = m_curPhotos && !m_curPhotos->title.empty() ? m_curPhotos->title : kDefaultTitle;
    return Utility::shareURLWithContentType_contentID_contentTitle_sourceURL_webURL(3, std::to_string(m_curPhotos ? m_curPhotos->ID : 0), title,
        "", "");
}

// The group as shared: the default title, and the first picture standing
// in for a group without its own; the list's record stays as it is.
std::shared_ptr<Photos> PhotosDetailViewController::sharedGroup() const
{
    auto group = m_curPhotos ? m_curPhotos->copyAs<Photos>() : std::make_shared<Photos>();
    if (group->title.empty())
        group->title = kDefaultTitle;
    if (group->bigUrl.empty() && pictureCount() > 0) {
        if (auto first = std::dynamic_pointer_cast<Picture>(m_picsArray->objectAtIndex(0)))
            group->bigUrl = first->bigUrl.empty() ? first->middleUrl : first->bigUrl;
    }
    return group;
}

void PhotosDetailViewController::shareButtonClick()
{
    DataReporter::trackEventShareWithPage(kPageName);
    ShareFlow::showSheet(*this, { sharedGroup(), ShareActinSheetView::Picture, shareURL() });
}

// Rows ------------------------------------------------------------------------------

long PhotosDetailViewController::numberOfSectionsInTableView(UITableView&)
{
    return commentRows() > 0 ? 2 : 1;
}

long PhotosDetailViewController::tableView_numberOfRowsInSection(UITableView&, long section)
{
    if (section == 1)
        return commentRows();
    // Row 0 is the title, so 5 pictures give 6 rows and picture 2 sits in row 3. Without pictures
    // the title row goes too, which leaves the section empty.
    return pictureCount() == 0 ? 0 : pictureCount() + 1;
}

CGFloat PhotosDetailViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (indexPath.section() == 1) {
        auto comment = std::dynamic_pointer_cast<Comment>(m_commArray->objectAtIndex(static_cast<size_t>(indexPath.row())));
        return CommentViewCell::cellHeightWithContent(comment ? comment->content : "") + CommentViewCell::fixedRowPart;
    }
    if (indexPath.row() == 0)
        return textHeight(m_headerTitle, 16) + 23;
    auto picture = std::dynamic_pointer_cast<Picture>(m_picsArray->objectAtIndex(static_cast<size_t>(indexPath.row() - 1)));
    // An entry that isn't a Picture keeps its row at zero height, so row numbers stay aligned with
    // the list.
    if (!picture)
        return 0;
    // Has to match the frames set in pictureCell: with a 200-point image and 17 points of text the
    // caption spans 205 to 227 and the row is 230 high, leaving 3 points below.
    return textHeight(captionOf(*picture), 14) + 13 + imageHeightOf(*picture);
}

std::shared_ptr<UITableViewCell> PhotosDetailViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() == 1)
        return commentCell(tableView, indexPath.row());
    if (indexPath.row() == 0)
        return titleCell(tableView);
    return pictureCell(tableView, indexPath.row() - 1);
}

std::shared_ptr<UITableViewCell> PhotosDetailViewController::titleCell(UITableView& tableView)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kTitleCellIdentifier);
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kTitleCellIdentifier);
        cell->setBackgroundColor(colorWithHexString("ffffff"));
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->textLabel()->setNumberOfLines(0);
        cell->textLabel()->setBackgroundColor(UIColor::clearColor());
        cell->textLabel()->setTextColor(UIColor::blackColor());
        cell->textLabel()->setFont(UIFont::systemFontOfSize(16));
    }
    cell->textLabel()->setText(m_headerTitle);
    return cell;
}

std::shared_ptr<UITableViewCell> PhotosDetailViewController::pictureCell(UITableView& tableView, long index)
{
    auto cell = std::dynamic_pointer_cast<PictureCell>(tableView.dequeueReusableCellWithIdentifier(PictureCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<PictureCell>();
        cell->setBackgroundColor(colorWithHexString("ffffff"));
        cell->titleLabel()->setTextColor(colorWithHex("383838"));
        cell->setSelectedBackgroundView(std::make_shared<UIView>(cell->frame()));
        // Added once, when the cell is made; adding it on each fill would pile up recognizers, and
        // one tap would open several viewers. The weak pointer keeps a cell from holding the
        // controller that owns its table.
        auto tap = std::make_shared<UITapGestureRecognizer>(
            [weakSelf = std::weak_ptr<UIViewController>(sharedController())](UIGestureRecognizer& recognizer) {
                if (auto self = std::dynamic_pointer_cast<PhotosDetailViewController>(weakSelf.lock()))
                    self->handleTapGesture(recognizer);
            });
        // Lets the touch reach the views below as well, so a tap on the picture does not block row
        // selection.
        tap->setCancelsTouchesInView(false);
        cell->picImage()->addGestureRecognizer(tap);
    }
    // A reused cell may still show the mark from its last picture, so it is hidden before the
    // early return below.
    cell->gifImageView()->setHidden(true);
    auto picture = std::dynamic_pointer_cast<Picture>(m_picsArray->objectAtIndex(static_cast<size_t>(index)));
    if (!picture)
        return cell;
    double width = pageWidth();
    double imageHeight = imageHeightOf(*picture);
    PictureSize size = sizeOf(*picture);
    if (imageHeight > 0) {
        cell->picImage()->setFrame(CGRectMake(5, 2, width, imageHeight));
        setImageWithURL_placeholderImage(*cell->picImage(), size.address, placeholderImageWithSize(CGSizeMake(width, imageHeight)));
        // The match is exact and at the end of the address: .GIF, or a query after the name, gets
        // no mark.
        cell->gifImageView()->setHidden(!size.address.ends_with(".gif"));
    }
    // handleTapGesture reads the tag to know which picture was tapped. It is set on each fill
    // because a reused cell may have moved to another row.
    cell->picImage()->setTag(index);
    std::string caption = captionOf(*picture);
    cell->titleLabel()->setFrame(CGRectMake(5, imageHeight + 5, width, textHeight(caption, 14) + 5));
    cell->titleLabel()->setText(caption);
    // The first number is the picture's own indexOrder, not its row: order 3 in a group of 12
    // reads 3/12.
    cell->tipLabel()->setText(std::to_string(picture->indexOrder) + "/" + std::to_string(pictureCount()));
    // On a 320-point screen the badge spans 272 to 310, 5 points inside the picture's right edge.
    // Truncating keeps it on a whole point.
    CGRect tip = CGRectMake(std::trunc(UIScreen::mainScreen().bounds().size.width - 48), 10, 38, 15);
    cell->tipImageView()->setFrame(tip);
    cell->tipLabel()->setFrame(tip);
    cell->gifImageView()->setFrame(CGRectMake(5, 10, 38, 13));
    return cell;
}

std::shared_ptr<UITableViewCell> PhotosDetailViewController::commentCell(UITableView& tableView, long index)
{
    auto cell = std::dynamic_pointer_cast<CommentViewCell>(tableView.dequeueReusableCellWithIdentifier(CommentViewCell::reuseIdentifier));
    if (!cell) {
        cell = CommentViewCell::loadFromXib();
        cell->setBackgroundColor(UIColor::clearColor());
        cell->contentView()->setBackgroundColor(colorWithHexString("f2f2f2"));
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    cell->loadDataWithModel(std::dynamic_pointer_cast<Comment>(m_commArray->objectAtIndex(static_cast<size_t>(index))));
    return cell;
}

void PhotosDetailViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // Selecting a row opens nothing, so the highlight is taken off again; pictures open through
    // their tap recognizer.
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
}

void PhotosDetailViewController::handleTapGesture(UIGestureRecognizer& recognizer)
{
    if (!recognizer.view() || !m_picsArray)
        return;
    // The viewer gets its own vector, so a later answer that replaces m_picsArray leaves its pages
    // alone, though the Picture objects are shared. The tag set in pictureCell becomes its
    // starting index.
    std::vector<std::shared_ptr<Picture>> pictures;
    for (const auto& model : m_picsArray->array) {
        if (auto picture = std::dynamic_pointer_cast<Picture>(model))
            pictures.push_back(picture);
    }
    auto viewer = std::make_shared<PhotoViewController>(std::move(pictures), recognizer.view()->tag(), "");
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(viewer, true);
}
