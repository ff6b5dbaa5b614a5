/*
 * Declares a controller that is data source and delegate of its own table, receiver of the app
 * request and delegate of the passport view in its header. viewDidLoad hands the controller to all
 * but the header, which gets it when the table builds it. The entry lists, section titles and apps
 * are the shared state: the request and the login handlers change data and reload, and the table
 * methods read it. The accessors give const references to these members.
 */
#pragma once

#include "Controller/Personal/My/PassportloginView.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class App;
class ProtocolGetapp;
class UIButton;
class UIImageView;
class UILabel;
class UITableView;

// The personal centre ("个人中心"): the passport header over a table of the
// message centre and the game entries, the information entries and, when
// enabled, a row of recommended apps; the logout button at the bottom
// while logged in. A custom bar carries the feedback and settings buttons.
// The last tab of the tab bar, and pushed from other screens.
class MyViewController : public BaseUIViewController, public UITableViewDataSource, public UITableViewDelegate,
                         public RequestDelegate, public passportloginDelegate {
public:
    // Used for both the page start and the page end event, so that the two belong together.
    static constexpr const char* kPageName = "个人中心首页表";
    // setUpNavigationView finds the old feedback button by this tag, so no other view in the bar
    // may use it.
    static constexpr long kFeedbackButtonTag = 101;
    static constexpr long kLogoutAlertTag = 111;

    // One entry row: its title, icon and what a tap does.
    struct Entry {
        // Shown as the text of the row.
        std::string title;
        // Name of an image, looked up when the cell is built.
        std::string icon;
        // May be empty; tableView_didSelectRowAtIndexPath tests it before the call.
        std::function<void()> open;
    };

    MyViewController();
    ~MyViewController() override;

    bool isTabBarIn() const { return m_isTabBarIn; }
    // To be set before the screen first appears: the back button is added or left out when the bar
    // is first made, and a later change doesn't alter it.
    void setIsTabBarIn(bool inTabBar) { m_isTabBarIn = inTabBar; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // These four are called by the passport view. The first acts only without a login, the other
    // three only with one.
    void loginBtnTap() override;
    void updateUserNickname() override;
    void showHelpMessage() override;
    void userIconPressed() override;
    // Not part of the header's delegate; the button in the last footer calls it.
    void logout();

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    CGFloat tableView_heightForFooterInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForFooterInSection(UITableView& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    // The badge text of a new-message count; nothing while it is 0 or less.
    static std::optional<std::string> badgeText(long count);

    // Null until viewDidLoad has run.
    const std::shared_ptr<UITableView>& myTableView() const { return m_myTableView; }
    const std::vector<Entry>& gameEntries() const { return m_gameEntries; }
    const std::vector<Entry>& infoEntries() const { return m_infoEntries; }
    // The index of a title is its section number.
    const std::vector<std::string>& sectionTitles() const { return m_sectionTitles; }
    // The whole list, which can be longer than the row of apps on screen.
    const std::vector<std::shared_ptr<App>>& apps() const { return m_apps; }
    // Null until the navigation bar has been hidden for the first time.
    const std::shared_ptr<UIView>& navigationView() const { return m_navigationView; }
    const std::shared_ptr<UIImageView>& topImageView() const { return m_topImageView; }

private:
    // Has to run before the table asks for rows, because both entry lists are empty until then.
    void buildEntries();
    void reloadTable();
    void push(const std::shared_ptr<UIViewController>& screen);
    void report(const std::string& thirdName);
    void openPushCenter();
    void openMyGifts();
    void openFeedback();
    void openSettings();
    void openApplyRecom();
    void setUpNavigationView();
    void loadPictures();
    bool showsAppRow() const;
    // The section must be a valid index into m_sectionTitles.
    std::shared_ptr<UIView> sectionHeader(long section, CGFloat width);
    std::shared_ptr<UITableViewCell> appRowCell(UITableView& tableView);

    bool m_isTabBarIn = false;
    // Set by a successful login that began at the gift entry, and used up by the next
    // viewDidAppear.
    bool m_loginSuccessAndPushToMyGift = false;
    // The three switches are copied from Config in buildEntries and decide which rows exist.
    bool m_enableGame = false;
    bool m_enableLibao = false;
    bool m_isLocalAdHidden = false;
    std::vector<Entry> m_gameEntries;
    std::vector<Entry> m_infoEntries;
    // Two titles from viewDidLoad on, and a third once there are apps and app downloads are
    // enabled.
    std::vector<std::string> m_sectionTitles;
    // Filled from the cache first, then replaced as a whole by a non-empty answer.
    std::vector<std::shared_ptr<App>> m_apps;
    // Held as a member so that the request object lives on after viewDidLoad, while the answer is
    // pending.
    std::shared_ptr<ProtocolGetapp> m_appRequest;
    std::shared_ptr<UITableView> m_myTableView;
    // Also tells whether loadPictures has already run.
    std::shared_ptr<UIImageView> m_topImageView;
    // A subview of the table, so its frame is in content coordinates, unlike that of the top
    // picture.
    std::shared_ptr<UIImageView> m_bottomImageView;
    // Covers the 20 points above the bar and fades together with it.
    std::shared_ptr<UIView> m_statusView;
    std::shared_ptr<UIView> m_navigationView;
};
