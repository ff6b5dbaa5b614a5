/*
 * Drives the profile screen and the screens behind its rows as a logged-in user, checking the
 * texts, messages, requests and shared user info that result. A test opens the profile, taps a row
 * by section and index, takes the new top screen by its type and usually finishes with that
 * screen's right-hand button. ZRUCManager holds the state they all share, so tests alter its user
 * info to choose what a screen offers, and helpers wait for its operation queue to empty before
 * anything is checked. The avatar tests add the picture sheet, the camera and the cropper on top
 * of this.
 */
#include "tests/usercenter/ScreenTestSupport.h"

#include "ZRUserCenter/Interface/ViewController/ImageCropperViewController+PresentType.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCBindEmailViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCBindMobileViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCChangeAccountViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCChangeNickNameViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCRetrievePasswordViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCUserCenterViewController.h"
#include "devportal/PortalPictures.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileSystem.h"
#include "platform/services/PhotoAlbum.h"
#include "platform/services/UIImagePickerController.h"
#include "platform/ui/ImageCropperViewController.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationItem.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

// The profile of a logged-in user and the screens its rows open.
class ProfileScreenTest : public UserCenterScreenTest {
protected:
    // Only the uid is given, so a nickname in the user info can have come only from the profile
    // request. openProfile() relies on that to know the profile has loaded.
    void SetUp() override
    {
        UserCenterScreenTest::SetUp();
        auto& manager = ZRUCManager::sharedInstance();
        manager.setTokenInfo(validToken());
        manager.setUserInfo(Value::dictionary({ { "uid", "100200" } }));
        manager.setUserLogined(true);
    }

    // Sets m_profile, which row(), back() and choose() use without a check, so it has to run
    // before them. The wait is an EXPECT because gtest's ASSERT macros cannot stand in a function
    // that returns a value.
    std::shared_ptr<ZRUCUserCenterViewController> openProfile()
    {
        auto profile = ZRUCUserCenterViewController::initWithPresentType(0);
        push(profile);
        EXPECT_TRUE(waitFor([] { return ZRUCManager::sharedInstance().userInfo()["nickname"].isString() && ZRUCManager::sharedInstance().operationQueue().operationCount() == 0; }));
        m_driver.runUntilIdle();
        m_profile = profile;
        return profile;
    }

    // Takes the section first, the other way round from the index path call: row(2, 1) is the
    // second row of the third section. The layout comes first so that the table has its cells in
    // place.
    std::shared_ptr<UITableViewCell> row(long section, long index)
    {
        m_window->layoutIfNeeded();
        return m_profile->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow_inSection(index, section));
    }

    // Null when the top screen is of another type, so asserting on the result also checks which
    // screen opened.
    template<typename Screen>
    std::shared_ptr<Screen> top()
    {
        return std::dynamic_pointer_cast<Screen>(topScreen()->sharedController());
    }

    // Pops whatever lies above the profile. Showing the profile again starts requests of its own,
    // which have to finish before a test counts requests or reads messages.
    void back()
    {
        m_navigation->popToViewController_animated(m_profile.get(), false);
        ASSERT_TRUE(waitFor([] { return ZRUCManager::sharedInstance().operationQueue().operationCount() == 0; }));
        m_driver.runUntilIdle();
    }

    // Waits for both the screen's own busy flag and the manager's queue, then lets the driver
    // finish what the answers set off, such as a message or a pop.
    void waitUntilIdle(const std::shared_ptr<ZRUCFormViewController>& screen)
    {
        ASSERT_TRUE(waitFor([&] { return !screen->isBusy() && ZRUCManager::sharedInstance().operationQueue().operationCount() == 0; }));
        m_driver.runUntilIdle();
    }

    // Returns only once the action is over, so callers can check messages, requests and the top
    // screen straight away.
    void tapRight(const std::shared_ptr<ZRUCFormViewController>& screen)
    {
        ASSERT_TRUE(screen->rightItemButton());
        ASSERT_TRUE(tap(screen->rightItemButton()));
        waitUntilIdle(screen);
    }

    std::shared_ptr<ZRUCUserCenterViewController> m_profile;
};

TEST_F(ProfileScreenTest, RowsShowTheReloadedProfileByItsFlags)
{
    openProfile();
    EXPECT_EQ(m_profile->title(), "个人中心");
    EXPECT_EQ(row(0, 0)->textLabel()->text(), "橙子玩家");
    EXPECT_TRUE(m_profile->offersHeadImageButton());
    EXPECT_EQ(row(1, 0)->detailTextLabel()->text(), "13800138000");
    // No rename open: no disclosure, and a tap opens nothing.
    EXPECT_EQ(row(1, 0)->accessoryType(), UITableViewCellAccessoryType::None);
    EXPECT_EQ(row(2, 0)->detailTextLabel()->text(), "13800138000");
    EXPECT_EQ(row(2, 1)->detailTextLabel()->text(), "未绑定，点击绑定");
    // The tap has to land on the row, yet the profile stays on top: the row is there but refuses
    // to open.
    ASSERT_TRUE(tapRow(m_profile->tableView(), 1, 0));
    EXPECT_EQ(topScreen(), m_profile.get());

    // Changes only the local user info, without a request; the table shows it once its data is
    // reloaded.
    ZRUCManager::sharedInstance().setUserInfoValue("usernameMutable", true);
    m_profile->tableView()->reloadData();
    EXPECT_EQ(row(1, 0)->accessoryType(), UITableViewCellAccessoryType::DisclosureIndicator);
}

TEST_F(ProfileScreenTest, EachRowOpensItsScreen)
{
    openProfile();
    ASSERT_TRUE(tapRow(m_profile->tableView(), 0, 0));
    EXPECT_TRUE(top<ZRUCChangeNickNameViewController>());
    back();
    ASSERT_TRUE(tapRow(m_profile->tableView(), 1, 1));
    auto password = top<ZRUCRetrievePasswordViewController>();
    ASSERT_TRUE(password);
    EXPECT_EQ(password->title(), "修改密码");
    // Type 1 is the change of a known password, as the title above shows.
    EXPECT_EQ(password->interfaceType(), 1);
    back();
    ASSERT_TRUE(tapRow(m_profile->tableView(), 2, 0));
    auto mobile = top<ZRUCBindMobileViewController>();
    ASSERT_TRUE(mobile);
    // The loaded profile has a number bound, so the row opens step 1, which checks a code for that
    // number. Type 0 binds a first number and type 2 takes the new one.
    EXPECT_EQ(mobile->interfaceType(), 1);
    back();
    ASSERT_TRUE(tapRow(m_profile->tableView(), 2, 1));
    auto email = top<ZRUCBindEmailViewController>();
    ASSERT_TRUE(email);
    // No email is bound in this profile, so the screen opens to bind one; type 1 would mail a
    // change instead.
    EXPECT_EQ(email->interfaceType(), 0);
}

// Undoes the login made by SetUp(). openProfile() cannot be used here, as it waits for a nickname
// that this user info does not get.
TEST_F(ProfileScreenTest, WithoutAProfileEveryRowIsRefused)
{
    ZRUCManager::sharedInstance().setUserLogined(false);
    ZRUCManager::sharedInstance().setUserInfo(Value());
    auto profile = ZRUCUserCenterViewController::initWithPresentType(0);
    push(profile);
    m_profile = profile;
    m_window->layoutIfNeeded();
    EXPECT_FALSE(profile->offersHeadImageButton());
    // One row from each section. Row 0 of section 1 is left out, since it opens nothing by itself
    // even with a profile.
    for (auto [section, index] : { std::pair { 0L, 0L }, { 1L, 1L }, { 2L, 1L } }) {
        ASSERT_TRUE(tapRow(profile->tableView(), section, index));
        // Taking the messages also clears them, so each pass must see exactly one new refusal.
        EXPECT_THAT(takeMessages(), ElementsAre("获取用户信息失败，无法进行下一步操作"));
        EXPECT_EQ(topScreen(), profile.get());
    }
}

TEST_F(ProfileScreenTest, CloseAnnouncesItselfAndPops)
{
    NotificationRecorder closed({ ZRUCUserCenterViewController::closeNotification });
    openProfile();
    // The close button is the bar item's custom view, so the tap goes to that view and not to the
    // item.
    ASSERT_TRUE(tap(m_profile->navigationItem()->leftBarButtonItem()->customView()));
    m_driver.runUntilIdle();
    EXPECT_EQ(closed.count(), 1u);
    EXPECT_EQ(topScreen(), m_appScreen.get());
}

// Two visits to the nickname screen: the first leaves the text alone, the second changes it. A
// rename is followed by one token refresh and two announcements.
TEST_F(ProfileScreenTest, AnUnchangedNicknameClosesWithoutARequestAndANewOneIsAnnouncedTwice)
{
    openProfile();
    ASSERT_TRUE(tapRow(m_profile->tableView(), 0, 0));
    auto nick = top<ZRUCChangeNickNameViewController>();
    EXPECT_EQ(nick->textField()->text(), "橙子玩家");
    // The field was filled with the current nickname, so finishing without typing counts as no
    // change: the screen closes and nothing is sent.
    tapRight(nick);
    EXPECT_EQ(topScreen(), m_profile.get());
    EXPECT_TRUE(passportRequests("/appapi/user/changenickname").empty());

    // Made after the unchanged visit, so the two announcements counted below belong to the rename.
    NotificationRecorder announced({ "zruc_notification_user_id_info" });
    ASSERT_TRUE(tapRow(m_profile->tableView(), 0, 0));
    nick = top<ZRUCChangeNickNameViewController>();
    // Two spaces are accepted as a nickname and must reach the service as typed, neither trimmed
    // nor taken for empty.
    retype(nick->textField(), "  ");
    tapRight(nick);
    EXPECT_THAT(takeMessages(), testing::Contains("昵称修改成功"));
    EXPECT_EQ(passportRequests("/appapi/user/changenickname").back().queryValue("nickname"), "  ");
    EXPECT_EQ(announced.count(), 2u);
    EXPECT_EQ(passportRequests("/appapi/user/getTokenByClientKey").size(), 1u);
    EXPECT_NE(topScreen(), nick.get());

    // The profile shown again checks the refreshed token, which the
    // portal knows: no "login expired", the profile is read again.
    ASSERT_TRUE(waitFor([] { return ZRUCManager::sharedInstance().operationQueue().operationCount() == 0; }));
    // Opening the profile has already read it, so the check at the end compares with this count
    // and not with zero.
    size_t profileReads = passportRequests("/appapi/user/profile").size();
    // Opening a row and going back is what makes the profile appear again and check its token.
    ASSERT_TRUE(tapRow(m_profile->tableView(), 0, 0));
    back();
    // The token sent is the one handed out after the rename, not the one SetUp() stored.
    EXPECT_EQ(passportRequests("/appapi/login/authtoken").back().queryValue("ppinforvik"), "ppinf-fresh-78");
    EXPECT_THAT(takeMessages(), testing::Not(testing::Contains("登录已失效，请重新登录")));
    EXPECT_GT(passportRequests("/appapi/user/profile").size(), profileReads);
}

TEST_F(ProfileScreenTest, AnAccountNameCountsAsUnchangedByItsPartBeforeTheAt)
{
    // The account screen is pushed straight onto the app's screen, without the profile, so that is
    // the screen left on top when it closes.
    ZRUCManager::sharedInstance().setUserInfoValue("username", "player@orvik.example");
    auto account = ZRUCChangeAccountViewController::init();
    push(account);
    EXPECT_EQ(account->textField()->text(), "player");
    tapRight(account);
    EXPECT_TRUE(passportRequests("/appapi/user/changeUsername").empty());
    EXPECT_EQ(topScreen(), m_appScreen.get());

    account = ZRUCChangeAccountViewController::init();
    push(account);
    retype(account->textField(), "");
    tapRight(account);
    EXPECT_THAT(takeMessages(), ElementsAre("账号不能为空"));
    // The refusal of the empty name left the screen open, so the same one is used for the second
    // try.
    retype(account->textField(), "player2");
    tapRight(account);
    EXPECT_THAT(takeMessages(), ElementsAre("账号修改成功"));
    // The stored name is replaced by what was typed, with no part after an at sign added.
    EXPECT_EQ(ZRUCManager::sharedInstance().userInfo()["username"].stringValue(), "player2");
}

TEST_F(ProfileScreenTest, AnEmailIsBoundOrItsChangeMailedFromTheProfile)
{
    openProfile();
    ASSERT_TRUE(tapRow(m_profile->tableView(), 2, 1));
    auto bind = top<ZRUCBindEmailViewController>();
    // An empty text, an address with nothing after the at sign, and one with a space where the at
    // sign belongs.
    for (const char* bad : { "", "player@", "player orvik.com" }) {
        retype(bind->textField1(), bad);
        tapRight(bind);
        EXPECT_THAT(takeMessages(), ElementsAre("请输入正确的邮箱地址")) << bad;
    }
    // Checked after the loop, so it holds for all three refused addresses: the screen turned them
    // down itself.
    EXPECT_TRUE(passportRequests("/appapi/safe/email/bindmail").empty());
    retype(bind->textField1(), "player@orvik.com");
    // Return binds like "完成".
    ASSERT_TRUE(m_driver.typeText("\n"));
    waitUntilIdle(bind);
    EXPECT_THAT(takeMessages(), ElementsAre("验证邮件已发送，请查收"));
    // Binding closes the screen once the mail is sent, while asking for a change, further down,
    // leaves its screen open.
    EXPECT_EQ(topScreen(), m_profile.get());

    auto change = ZRUCBindEmailViewController::initWithType(1);
    push(change);
    EXPECT_EQ(change->title(), "修改绑定邮箱");
    // In type 1 there is no address to type: the row itself asks for the mail, which goes to the
    // address already bound.
    ASSERT_TRUE(tapRow(change->tableView(), 0, 0));
    waitUntilIdle(change);
    EXPECT_THAT(takeMessages(), ElementsAre("验证邮件已发送到原邮箱"));
    EXPECT_EQ(topScreen(), change.get());
}

TEST_F(ProfileScreenTest, AFirstPhoneIsBoundWithItsCode)
{
    // Marks the user as having no number yet, the state this type of screen is for.
    ZRUCManager::sharedInstance().setUserInfoValue("isBindMobile", false);
    auto bind = ZRUCBindMobileViewController::initWithType(0);
    push(bind);
    EXPECT_EQ(bind->title(), "绑定手机");
    type(bind->textField1(), "13911112222");
    type(bind->textField2(), "246810");
    // The code is the right one, but this screen has not asked for any yet, so it is refused. The
    // same text passes after the code button has been tapped.
    tapRight(bind);
    EXPECT_THAT(takeMessages(), ElementsAre("请输入正确验证码"));

    ASSERT_TRUE(tap(bind->authCodeView()));
    waitUntilIdle(bind);
    EXPECT_THAT(takeMessages(), ElementsAre("验证码已发送"));
    // The button stays off after a successful request, so a second code cannot be asked for at
    // once.
    EXPECT_FALSE(bind->authCodeView()->isEnabled());
    tapRight(bind);
    EXPECT_THAT(takeMessages(), ElementsAre("手机绑定成功"));
    // The user info is brought up to date by the binding itself; no profile is opened here that
    // could have read it again.
    EXPECT_TRUE(ZRUCManager::sharedInstance().userInfo()["isBindMobile"].boolValue());
    EXPECT_EQ(ZRUCManager::sharedInstance().userInfo()["mobile"].stringValue(), "13911112222");
    EXPECT_EQ(topScreen(), m_appScreen.get());
}

// Changing a number takes two screens of the same class: one checks a code for the old number, the
// next takes the new one. The old number is removed before the new one is bound, so a binding that
// fails leaves the user with none.
TEST_F(ProfileScreenTest, AChangeWhoseBindingFailsLeavesNoOldNumber)
{
    openProfile();
    ASSERT_TRUE(tapRow(m_profile->tableView(), 2, 0));
    auto verify = top<ZRUCBindMobileViewController>();
    ASSERT_TRUE(verify);
    type(verify->textField1(), "246810");
    // No code has been requested yet, so even the correct one is refused here. It is accepted
    // after the tap on the code button below.
    tapRight(verify);
    EXPECT_THAT(takeMessages(), ElementsAre("验证码错误"));
    ASSERT_TRUE(tap(verify->authCodeView()));
    waitUntilIdle(verify);
    dismissMessages();
    tapRight(verify);
    auto change = top<ZRUCBindMobileViewController>();
    // Both steps have the same class, so only the type tells that the second one is now on top.
    ASSERT_EQ(change->interfaceType(), 2);
    // The first screen hands the old number on; the second needs it for the removal.
    EXPECT_EQ(change->oldMobileNo, "13800138000");

    type(change->textField1(), "13911112222");
    ASSERT_TRUE(tap(change->authCodeView()));
    waitUntilIdle(change);
    dismissMessages();
    // The code passes the phone's hint but not the service.
    change->authCodeMd5 = Crypto::md5Hex(std::string("111111"));
    // Has to be the same text as the one hashed above, so that the refusal comes from the service
    // and not from the screen.
    type(change->textField2(), "111111");
    tapRight(change);
    EXPECT_THAT(takeMessages(), ElementsAre("短信验证码错误"));
    // The removal was sent once and took effect, although the binding after it was refused.
    EXPECT_EQ(passportRequests("/appapi/safe/mobile/remove").size(), 1u);
    EXPECT_FALSE(ZRUCManager::sharedInstance().userInfo()["isBindMobile"].boolValue());
    // Empty, and neither the removed number nor the one that failed to bind.
    EXPECT_EQ(ZRUCManager::sharedInstance().userInfo()["mobile"].stringValue(), "");
}

TEST_F(ProfileScreenTest, TheUnbindingAsksFirstAndAnEmptyNewNumberGoesBack)
{
    openProfile();
    // Starts directly at the second step, so the old number and its code, which the first step
    // would supply, are set by hand.
    auto change = ZRUCBindMobileViewController::initWithType(2);
    change->oldMobileNo = "13800138000";
    change->authCodeOfOldMobile = "246810";
    push(change);

    ASSERT_TRUE(tapRow(change->tableView(), 1, 0));
    auto alert = m_driver.find<UIAlertView>();
    ASSERT_TRUE(alert);
    // Button 1 declines the question, so no removal may be sent.
    alert->dismissWithClickedButtonIndex_animated(1, false);
    m_driver.runUntilIdle();
    EXPECT_TRUE(passportRequests("/appapi/safe/mobile/remove").empty());

    // The new number was left empty: finishing then returns to the profile and leaves the old
    // number bound.
    tapRight(change);
    EXPECT_EQ(topScreen(), m_profile.get());
    EXPECT_TRUE(passportRequests("/appapi/safe/mobile/remove").empty());
}

// Setting the avatar from the profile's avatar button.
class AvatarTest : public ProfileScreenTest {
protected:
    // The camera picture is static and would outlive the test.
    // WithoutACameraThePickerAnswersAsCancelled needs it to be unset, whatever ran before.
    void TearDown() override
    {
        UIImagePickerController::setCameraPicture(nullptr);
        ProfileScreenTest::TearDown();
    }

    // Taps the avatar button and the sheet's entry.
    void choose(const std::string& entry)
    {
        ASSERT_TRUE(tap(m_profile->headImageButton()));
        // The sheet has to be on screen before its entry can be found by text; the second wait
        // lets the choice take effect.
        m_driver.runUntilIdle();
        auto button = m_driver.findByText(entry);
        ASSERT_TRUE(button);
        ASSERT_TRUE(m_driver.tap(button));
        m_driver.runUntilIdle();
    }

    // Counts requests, not successes: a refused upload is included.
    size_t uploads() { return portal().requestsTo("/avatar/sdk/saveimg").size(); }

    // The count runs from the start of the test, so a second upload is awaited as 2. It must match
    // exactly; one upload too many makes the wait fail.
    void waitForUploads(size_t count)
    {
        ASSERT_TRUE(waitFor([&] { return uploads() == count && ZRUCManager::sharedInstance().operationQueue().operationCount() == 0; }));
        m_driver.runUntilIdle();
    }

    static std::shared_ptr<UIImage> picture(int width, int height)
    {
        return UIImage::imageWithData(PortalPictures::png(width, height, 0xff3366cc));
    }
};

TEST_F(AvatarTest, AnAlbumPictureIsUploadedOnceWithoutTheCropper)
{
    // The picture has to lie in the album before the picker is opened and lists it.
    ASSERT_TRUE(FileSystem::createDirectory(PhotoAlbum::albumDirectory()));
    auto png = PortalPictures::png(300, 200, 0xff22aa44);
    ASSERT_TRUE(FileSystem::writeFileAtomically(PhotoAlbum::albumDirectory() + "/orvik-1.png", png.data(), png.size()));
    openProfile();
    choose("从相册中选择");
    auto picker = std::dynamic_pointer_cast<UIImagePickerController>(m_profile->presentedViewController());
    ASSERT_TRUE(picker);
    // Makes sure row 0 is the picture written above before it is tapped.
    ASSERT_EQ(picker->picturePaths().size(), 1u);
    ASSERT_TRUE(tapRow(picker->tableView(), 0, 0));
    waitForUploads(1);
    EXPECT_FALSE(m_profile->presentedViewController());
    // An album picture goes straight to the upload; only the camera leads on to the cropper.
    EXPECT_EQ(topScreen(), m_profile.get());
    auto avatar = ZRUCManager::sharedInstance().userAvatar();
    ASSERT_TRUE(avatar);
    // The chosen picture is 300 wide, so the avatar kept by the manager is not that picture at its
    // own size.
    EXPECT_EQ(avatar->size().width, 120);
}

TEST_F(AvatarTest, ACameraPictureIsUploadedThenFramedAndUploadedAgain)
{
    UIImagePickerController::setCameraPicture(picture(1280, 800));
    openProfile();
    choose("拍照");
    // The whole picture is uploaded before the cropper is confirmed, so one request is already
    // there when it opens.
    waitForUploads(1);
    auto cropper = std::dynamic_pointer_cast<ImageCropperViewController>(topScreen()->sharedController());
    ASSERT_TRUE(cropper);
    EXPECT_EQ(cropper->cropFrame(), CGRectMake(0, 100, 375, 375));
    // Framed from the picture brought down to a shorter side of 640.
    EXPECT_EQ(cropper->imageFrame().size.height, 375);
    // 1280x800 comes down to 1024x640. At a height of 375 that is 600 wide, 225 more than the crop
    // frame, which leaves room to drag 50 to the left.
    m_driver.drag(CGPoint { 200, 300 }, CGPoint { 150, 300 });
    ASSERT_TRUE(tap(cropper->confirmButton()));
    waitForUploads(2);
    EXPECT_EQ(topScreen(), m_profile.get());
    // The album keeps the camera's picture.
    ASSERT_TRUE(waitFor([] { return FileSystem::contentsOfDirectory(PhotoAlbum::albumDirectory()).value_or(std::vector<std::string> {}).size() == 1; }));
}

TEST_F(AvatarTest, CancellingTheCropperKeepsTheFirstUpload)
{
    UIImagePickerController::setCameraPicture(picture(400, 400));
    openProfile();
    choose("拍照");
    waitForUploads(1);
    auto cropper = std::dynamic_pointer_cast<ImageCropperViewController>(topScreen()->sharedController());
    ASSERT_TRUE(cropper);
    ASSERT_TRUE(tap(cropper->cancelButton()));
    m_driver.runUntilIdle();
    EXPECT_EQ(topScreen(), m_profile.get());
    EXPECT_EQ(uploads(), 1u);
    // The avatar set by the upload before the cropper stays; cancelling takes nothing back.
    EXPECT_TRUE(ZRUCManager::sharedInstance().userAvatar());
}

TEST_F(AvatarTest, WithoutACameraThePickerAnswersAsCancelled)
{
    openProfile();
    choose("拍照");
    // No camera picture is set in this test, so the picker has to go away by itself, without a tap
    // on cancel.
    ASSERT_TRUE(waitFor([&] { return !m_profile->presentedViewController(); }));
    EXPECT_EQ(uploads(), 0u);
}

TEST_F(AvatarTest, ARefusedUploadBringsTheOldAvatarBackAndSaysSo)
{
    // Has to be in place before the upload, which would otherwise get the portal's usual answer.
    addReply("POST", "/avatar/sdk/saveimg", Value::dictionary({ { "status", 0 }, { "msg", "头像上传失败" } }));
    UIImagePickerController::setCameraPicture(picture(400, 400));
    openProfile();
    // Taken after the profile has loaded, since loading may itself set an avatar.
    auto before = ZRUCManager::sharedInstance().userAvatar();
    choose("拍照");
    waitForUploads(1);
    // The request is counted when it arrives, so the message about its refusal can come a little
    // later.
    ASSERT_TRUE(waitFor([&] { return !messages().empty(); }));
    EXPECT_THAT(messages(), testing::Contains("头像上传失败"));
    // The same image as before must be back, not just any avatar.
    EXPECT_EQ(ZRUCManager::sharedInstance().userAvatar(), before);
}

TEST(AvatarScalingTest, CameraPicturesAreBroughtDownToAShorterSideOf640)
{
    struct Case {
        CGSize source;
        CGSize result;
    };
    // The factor is 640 divided by the shorter side: 1280x800 times 0.8 gives 1024x640, and
    // 800x1200 gives 640x960. 500x300 is not enlarged, and a side of exactly 640 stays as it is.
    for (auto [source, result] : { Case { { 500, 300 }, { 500, 300 } }, Case { { 1280, 800 }, { 1024, 640 } }, Case { { 800, 1200 }, { 640, 960 } }, Case { { 640, 640 }, { 640, 640 } } }) {
        auto image = UIImage::imageWithData(PortalPictures::png(static_cast<int>(source.width), static_cast<int>(source.height), 0xff808080));
        auto scaled = ZRUCUserCenterViewController::imageByScalingToMaxSize(image);
        ASSERT_TRUE(scaled);
        EXPECT_EQ(scaled->size(), result) << source.width << "x" << source.height;
    }
}

TEST_F(AvatarTest, ACropperMadeWithAPresentationTypeDecidesHowTheLibrarysScreensClose)
{
    auto cropper = initWithPresentType(1, picture(400, 400), CGRectMake(0, 100, 320, 320), 3);
    ASSERT_TRUE(cropper);
    EXPECT_EQ(cropper->cropFrame(), CGRectMake(0, 100, 320, 320));
    EXPECT_EQ(ZRUCManager::sharedInstance().presentationType(), 1);
    // Called only for its effect on the manager, so the cropper it returns is dropped. The last
    // call decides, and 0 replaces the 1 set before.
    initWithPresentType(0, picture(400, 400), CGRectMake(0, 100, 320, 320), 3);
    EXPECT_EQ(ZRUCManager::sharedInstance().presentationType(), 0);
}
