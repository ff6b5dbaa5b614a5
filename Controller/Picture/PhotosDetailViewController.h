/*
 * Declares the screen for one picture group, and the small interface through which the list that
 * opened it hears that the group was read. The opener hands over the group, titles, delegate and
 * service through setters and then pushes the screen. The screen itself stands as table data
 * source, table delegate, pull delegate, request delegate and comment delegate, so answers,
 * touches and row questions arrive on one object and meet in its fields. Its link back to the
 * opener is weak, while the group and the service are shared with it.
 */
#pragma once

#include "Controller/Comment/CommentServiceDelegate.h"
#include "Controller/Comment/SendCommentDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>
#include <string>

// Forward declarations are enough here, because a shared_ptr member or a reference parameter does
// not need the complete type. Code that calls into these classes has to include their headers
// itself.
class CommentList;
class CommentService;
class Photos;
class PhotosDataService;
class PhotosDetailRequest;
class PictureList;
class PublicCommentView;
class PullTableView;
class UIButton;
class UIGestureRecognizer;
class UILabel;

// Told when a picture group was read.
class IsReadDelegate : public virtual NSObjectProtocol {
public:
    // The empty body makes the callback optional. PhotosTableView overrides it: for a group
    // without a mark in the section's file it writes the mark and greys the title in the row
    // opened last.
    virtual void callbackForRead(const std::shared_ptr<Photos>&) { }
};

// One funny-picture group: its title row, every picture with caption and
// position (a tap opens the full-screen viewer there), then up to five
// comments of the group's topic. The bottom bar opens the comment input;
// the bar's count item the whole comment list. The pictures come from the
// archive when they were seen before, else from the picture API. The view
// takes no touches until the first answers are in.
class PhotosDetailViewController : public BaseUIViewController,
                                   public PullTableViewDelegate,
                                   public RequestDelegate,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public CommentServiceDelegate,
                                   public SendCommentDelegate {
public:
    static constexpr const char* kInterfaceFile = "PhotosDetailViewController";
    static constexpr const char* kPageName = "图片详情页";
    // PhotosViewController observes this name from viewDidLoad on and runs its own
    // backFromDetailPage when it is posted. The text is the link between the two screens, so both
    // sides have to go through this constant.
    static constexpr const char* kBackNotification = "backFromDetailPage";
    static constexpr long kShownComments = 5;
    static constexpr double kBottomBarHeight = 48;

    PhotosDetailViewController();
    ~PhotosDetailViewController() override;

    const std::shared_ptr<Photos>& curPhotos() const { return m_curPhotos; }
    // Shares the group object with the opener instead of copying it, so a change made to it on one
    // side is seen on the other.
    void setCurPhotos(std::shared_ptr<Photos> photos) { m_curPhotos = std::move(photos); }
    void setHeaderTitle(std::string title) { m_headerTitle = std::move(title); }
    void setNavTitle(std::string title) { m_navTitle = std::move(title); }
    void setDelegate(std::weak_ptr<IsReadDelegate> delegate) { m_delegate = std::move(delegate); }
    // PhotosTableView passes its own service, not a fresh one. The page index, the groups array
    // and the total in it are the list's live state, so changing them from here changes what the
    // list shows and asks for next.
    void setService(std::shared_ptr<PhotosDataService> service) { m_service = std::move(service); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getPicsList();
    void submit();
    void commButtonClick();
    void shareButtonClick();
    void clickComment();
    void navigationBackItemPressed() override;
    void gesturesSwipeRightAction() override;
    std::string shareURL() const;

    // The getters hand out references to the fields. A caller that keeps such a reference sees the
    // field's later value; to hold on to one list it has to copy the shared_ptr.
    const std::shared_ptr<PictureList>& picsArray() const { return m_picsArray; }
    const std::shared_ptr<CommentList>& commArray() const { return m_commArray; }
    unsigned long commCount() const { return m_commCount; }
    const std::shared_ptr<PullTableView>& picsTableView() const { return m_picsTableView; }
    const std::shared_ptr<UIButton>& commButton() const { return m_commButton; }
    const std::shared_ptr<PublicCommentView>& sendCommentView() const { return m_sendCommentView; }

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    // True only while m_requestFailed is set, so a tap on the empty page counts as a retry after a
    // failure and not otherwise.
    bool tapPageToRefreshWhenTableIsEmpty() override { return m_requestFailed; }
    std::string tipMessage() override;
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    void getCommentDataSuccess(bool success) override;
    void sendButtonClickedWithString(const std::string& text) override;
    void hideSendCommentView() override;

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void buildBottomBar();
    void lookUpCommentTopic();
    void showCommentCount();
    void handleTapGesture(UIGestureRecognizer& recognizer);
    long pictureCount() const;
    long commentRows() const;
    std::shared_ptr<Photos> sharedGroup() const;
    std::shared_ptr<UITableViewCell> titleCell(UITableView& tableView);
    std::shared_ptr<UITableViewCell> pictureCell(UITableView& tableView, long index);
    std::shared_ptr<UITableViewCell> commentCell(UITableView& tableView, long index);

    std::shared_ptr<Photos> m_curPhotos;
    std::string m_headerTitle;
    std::string m_navTitle;
    // Weak, so an open detail screen does not keep the list alive. It has to be locked, and the
    // result tested, at the time of use.
    std::weak_ptr<IsReadDelegate> m_delegate;
    // Shared ownership lets the service outlive the list while this screen is open. The list's
    // destructor clears the service's delegate for that case.
    std::shared_ptr<PhotosDataService> m_service;

    std::shared_ptr<PictureList> m_picsArray;
    std::shared_ptr<PhotosDetailRequest> m_request;
    std::shared_ptr<CommentService> m_commentService;
    std::shared_ptr<CommentList> m_commArray;
    unsigned long m_commCount { 0 };
    bool m_isComment { false };
    bool m_requestFailed { false };
    std::shared_ptr<PullTableView> m_picsTableView;
    std::shared_ptr<UIView> m_bottomBar;
    std::shared_ptr<UIButton> m_commButton;
    std::shared_ptr<UIButton> m_shareButton;
    std::shared_ptr<UILabel> m_noCommentLabel;
    std::shared_ptr<PublicCommentView> m_sendCommentView;
};
