/*
 * Shows the logged-in user's profile as a table and opens the screens that edit it, and lets the
 * user replace the avatar from the camera or the album. The profile and avatar live in the shared
 * ZRUCManager, not in the screen: requests are followed by a table reload, and the cells read the
 * manager again. Each appearance validates the token and then fetches the profile, so edits made
 * on pushed screens show on return. A new avatar is shown at once and put back if its upload
 * fails. Service callbacks hold the screen weakly, since it may be closed before they run.
 */
#include "ZRUserCenter/Interface/ViewController/ZRUCUserCenterViewController.h"

#include "ZRUserCenter/Interface/ViewController/ZRUCBindEmailViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCBindMobileViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCChangeAccountViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCChangeNickNameViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCRetrievePasswordViewController.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/services/PhotoAlbum.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

namespace {

ZRUCManager& manager()
{
    return ZRUCManager::sharedInstance();
}

// An empty dictionary counts as no profile, just like a value that is not a dictionary. Avatar
// changes and row selection depend on this test.
bool hasProfile()
{
    Value profile = manager().userInfo();
    return profile.isDictionary() && !profile.asDictionary().empty();
}

constexpr const char* unbound = "未绑定，点击绑定";

}

// The presentation type is kept in the manager, and actionLeftNavigationItem reads it back to
// choose how to close. A later call with another type therefore also changes how an already open
// screen closes.
std::shared_ptr<ZRUCUserCenterViewController> ZRUCUserCenterViewController::initWithPresentType(long type)
{
    manager().setPresentationType(type);
    return std::shared_ptr<ZRUCUserCenterViewController>(new ZRUCUserCenterViewController());
}

void ZRUCUserCenterViewController::layOutSubView()
{
    setTitle("个人中心");
    m_headImageButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_headImageButton->setFrame(CGRectMake(0, 0, 88, 88));
    m_headImageButton->addTarget_action_forControlEvents(this, action(&ZRUCUserCenterViewController::actionTapUserHeadImageButton), UIControlEventTouchUpInside);
}

// Runs on each appearance, not just the first, which is what refreshes the rows after a pushed
// editing screen is popped. Without a login or a network it leaves the table as it is.
void ZRUCUserCenterViewController::viewDidAppear(bool animated)
{
    ZRUCFormViewController::viewDidAppear(animated);
    if (!manager().userLogined()) {
        ZRUCManager::log("ZRUC Error: 请先让用户登录");
        return;
    }
    if (!networkReachable())
        return;
    // Both handlers are made here and captured by value, so the callback below needs no pointer to
    // the screen. The profile is asked for only once the token has been accepted with status 1.
    auto fetched = onMain(&ZRUCUserCenterViewController::handleGetUserInfoResult);
    auto refused = onMain(&ZRUCUserCenterViewController::handleValidateTokenFailResult);
    ZRUCPassportLib::validateTokenSynchronous_completionHandler(false, [fetched, refused](const Value& result) {
        if (result["status"].longValue() != 1) {
            refused(result);
            return;
        }
        ZRUCPassportLib::getUserInfoByUIDSynchronous_completionHandler(false, fetched);
    });
}

// The answer itself is not read: the reload takes whatever profile the manager holds now. The
// avatar is fetched only while the manager has none, so later appearances do not load it again.
void ZRUCUserCenterViewController::handleGetUserInfoResult(const Value&)
{
    hideBusy();
    tableView()->reloadData();
    if (!manager().userAvatar())
        fetchAvatar();
}

// The answer must have status 1 and a string under data.avatar before the picture is loaded from
// it. The picture is stored in the manager even if the screen has gone by then; only the reload
// needs the screen, and it is moved to the main loop.
void ZRUCUserCenterViewController::fetchAvatar()
{
    std::weak_ptr<ZRUCUserCenterViewController> weakSelf = std::static_pointer_cast<ZRUCUserCenterViewController>(sharedController());
    ZRUCPassportLib::getAvatarSynchronous_completionHandler(false, [weakSelf](const Value& answer) {
        if (answer["status"].longValue() != 1 || !answer["data"].isDictionary() || !answer["data"]["avatar"].isString())
            return;
        // A picture that does not come leaves the camera in place.
        auto picture = ZRUCUtil::loadAvatarFrom(answer["data"]["avatar"].asString());
        if (!picture)
            return;
        manager().setUserAvatar(picture);
        RunLoop::main().runOnMainAndWait([weakSelf] {
            if (auto screen = weakSelf.lock())
                screen->tableView()->reloadData();
        });
    });
}

void ZRUCUserCenterViewController::handleValidateTokenFailResult(const Value& result)
{
    hideBusy();
    ZRUCManager::log("ZRUC Error: Token 已过期，请让用户重新登录");
    showError(result["msg"].stringValue());
}

// True only while the button sits in a window, which takes a profile, as the cell code adds it to
// the first row only then.
bool ZRUCUserCenterViewController::offersHeadImageButton() const
{
    return m_headImageButton && m_headImageButton->window();
}

std::string ZRUCUserCenterViewController::tableView_titleForHeaderInSection(UITableView&, long section)
{
    return section == 2 ? "完善以下信息以保证通行证账号安全" : "";
}

std::shared_ptr<UITableViewCell> ZRUCUserCenterViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = reusableCell(tableView, UITableViewCellStyle::Value1);
    // Arrow and detail text are set anew for each row because the cell may be a reused one; the
    // cases below then change only what differs.
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    cell->detailTextLabel()->setText("");
    Value profile = manager().userInfo();
    auto text = [&](const char* key) { return profile[key].stringValue(); };
    long row = indexPath.row();
    switch (indexPath.section()) {
    case 0: {
        cell->textLabel()->setText(text("nickname").empty() ? "我的昵称" : text("nickname"));
        // Doubling the scale halves the size in points and leaves the pixels alone: an avatar 120
        // points wide at scale 1 is shown 60 points wide at scale 2.
        auto avatar = manager().userAvatar();
        if (hasProfile() && avatar) {
            // At half size.
            cell->imageView()->setImage(UIImage::imageWithCGImage_scale_orientation(avatar->CGImage(), avatar->scale() * 2, avatar->imageOrientation()));
        } else {
            cell->imageView()->setImage(ZRUCUtil::imageFromBundle("zruc_user_camera@2x"));
        }
        if (hasProfile())
            cell->contentView()->addSubview(m_headImageButton);
        break;
    }
    case 1:
        if (row == 0) {
            cell->imageView()->setImage(ZRUCUtil::imageFromBundle("zruc_icon_username@2x"));
            cell->textLabel()->setText("我的账号");
            cell->detailTextLabel()->setText(text("username"));
            // No arrow when the user name is fixed, in step with the row selection, which then
            // pushes nothing.
            if (!profile["usernameMutable"].boolValue())
                cell->setAccessoryType(UITableViewCellAccessoryType::None);
        } else {
            cell->imageView()->setImage(ZRUCUtil::imageFromBundle("zruc_icon_input_password@2x"));
            cell->textLabel()->setText("修改密码");
        }
        break;
    default:
        if (row == 0) {
            cell->imageView()->setImage(ZRUCUtil::imageFromBundle("zruc_user_icon_mobile@2x"));
            cell->textLabel()->setText("我的手机");
            cell->detailTextLabel()->setText(profile["isBindMobile"].boolValue() ? text("mobile") : unbound);
        } else {
            cell->imageView()->setImage(ZRUCUtil::imageFromBundle("zruc_user_icon_email@2x"));
            cell->textLabel()->setText("我的邮箱");
            cell->detailTextLabel()->setText(profile["isBindEmail"].boolValue() ? text("email") : unbound);
        }
        break;
    }
    return cell;
}

// Without a profile the selection is refused here, so tableView_didSelectRowAtIndexPath can read
// the bound and mutable flags from a filled dictionary.
std::optional<NSIndexPath> ZRUCUserCenterViewController::tableView_willSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (!hasProfile()) {
        showError("获取用户信息失败，无法进行下一步操作");
        return std::nullopt;
    }
    return indexPath;
}

void ZRUCUserCenterViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, false);
    Value profile = manager().userInfo();
    long row = indexPath.row();
    switch (indexPath.section()) {
    case 0:
        push(ZRUCChangeNickNameViewController::init());
        break;
    case 1:
        if (row == 0) {
            if (profile["usernameMutable"].boolValue())
                push(ZRUCChangeAccountViewController::init());
        } else {
            // The account is already known, so the flow skips step 0: a bound mobile starts at the
            // SMS code, otherwise at the page with the recovery address. The title set next is
            // what marks it as a change and not a forgotten password.
            auto password = ZRUCRetrievePasswordViewController::initWithType(profile["isBindMobile"].boolValue() ? 1 : 3);
            password->setTitle("修改密码");
            push(password);
        }
        break;
    default:
        // Type 1 is passed for a mobile or email that is already bound, 0 for one still to be
        // bound.
        if (row == 0)
            push(ZRUCBindMobileViewController::initWithType(profile["isBindMobile"].boolValue() ? 1 : 0));
        else
            push(ZRUCBindEmailViewController::initWithType(profile["isBindEmail"].boolValue() ? 1 : 0));
        break;
    }
}

void ZRUCUserCenterViewController::push(const std::shared_ptr<UIViewController>& screen)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(screen, true);
}

void ZRUCUserCenterViewController::actionTapUserHeadImageButton()
{
    auto self = std::static_pointer_cast<ZRUCUserCenterViewController>(sharedController());
    auto sheet = std::make_shared<UIActionSheet>("设置头像", self, std::optional<std::string>("取消"), std::optional<std::string>("拍照"),
        std::vector<std::string> { "从相册中选择" });
    sheet->showInView(view().get());
}

// Index 0 is the camera and 1 the album, following the order of the sheet's buttons. Other values,
// cancelling among them, open nothing.
void ZRUCUserCenterViewController::actionSheet_didDismissWithButtonIndex(UIActionSheet&, long index)
{
    if (index != 0 && index != 1)
        return;
    auto picker = UIImagePickerController::create();
    picker->setSourceType(index == 0 ? UIImagePickerControllerSourceType::Camera : UIImagePickerControllerSourceType::SavedPhotosAlbum);
    picker->setAllowsEditing(true);
    picker->setDelegate(std::static_pointer_cast<ZRUCUserCenterViewController>(sharedController()));
    presentViewController_animated_completion(picker, true, {});
}

void ZRUCUserCenterViewController::imagePickerControllerDidCancel(UIImagePickerController& picker)
{
    picker.dismissViewControllerAnimated_completion(true, {});
}

void ZRUCUserCenterViewController::imagePickerController_didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerResult& result)
{
    if (!result.editedImage)
        return;
    // Done before the source is known, so a camera picture is set and uploaded here already. If
    // the user then cancels the cropper, this edited version stays as the avatar.
    setAndUploadAvatar(result.editedImage);
    // A reference URL means the picture came from the album, where the picker's own editing is
    // enough and the work ends here.
    if (!result.referenceURL.empty()) {
        picker.dismissViewControllerAnimated_completion(true, {});
        reloadAvatarRow();
        return;
    }
    // A camera picture is framed again in the cropper.
    auto reduced = imageByScalingToMaxSize(result.originalImage);
    PhotoAlbum::UIImageWriteToSavedPhotosAlbum(reduced, {});
    CGFloat width = view()->bounds().size.width;
    // The crop frame is a square as wide as the screen, starting 100 points down; with a width of
    // 320 it is 320 by 320.
    auto cropper = std::make_shared<ImageCropperViewController>(reduced, CGRectMake(0, 100, width, width), 3);
    cropper->setDelegate(std::static_pointer_cast<ZRUCUserCenterViewController>(sharedController()));
    // Dismissed without animation because the cropper is pushed right after it, on the navigation
    // controller beneath.
    picker.dismissViewControllerAnimated_completion(false, {});
    if (auto* navigation = navigationController()) {
        navigation->pushViewController_animated(cropper, true);
        navigation->setNavigationBarHidden_animated(false, true);
    }
}

void ZRUCUserCenterViewController::imageCropper_didFinished(ImageCropperViewController&, const std::shared_ptr<UIImage>& image)
{
    setAndUploadAvatar(image);
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
        navigation->setNavigationBarHidden_animated(false, true);
    }
    reloadAvatarRow();
}

void ZRUCUserCenterViewController::imageCropperDidCancel(ImageCropperViewController&)
{
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// Shows the new avatar before the service has agreed. The manager gets a 120 by 120 copy for
// display, while the upload is made from the full picture through resizeLocalImage.
void ZRUCUserCenterViewController::setAndUploadAvatar(const std::shared_ptr<UIImage>& picture)
{
    if (!picture)
        return;
    // Must be read before the manager is overwritten, as it is what a failed upload restores. It
    // may be null, and then the camera icon comes back.
    auto previous = manager().userAvatar();
    manager().setUserAvatar(ZRUCUtil::scaleImage_toSize(picture, CGSizeMake(120, 120)));
    std::weak_ptr<ZRUCUserCenterViewController> weakSelf = std::static_pointer_cast<ZRUCUserCenterViewController>(sharedController());
    ZRUCPassportLib::updataAvatar_synchronous_completionHandler(ZRUCUtil::resizeLocalImage(picture), false, [weakSelf, previous](const Value& result) {
        if (result["status"].longValue() == 1)
            return;
        RunLoop::main().runOnMainAndWait([weakSelf, previous, result] {
            // Restored whether or not the screen still exists, because the manager outlives it;
            // only the reload and the message need the screen.
            manager().setUserAvatar(previous);
            if (auto screen = weakSelf.lock()) {
                screen->reloadAvatarRow();
                screen->showError(result["msg"].stringValue());
            }
        });
    });
}

void ZRUCUserCenterViewController::reloadAvatarRow()
{
    tableView()->reloadData();
}

// Brings the shorter side to 640 and keeps the proportions: 1280 by 960 becomes about 853 by 640,
// and 960 by 1280 becomes 640 by about 853. Only the width is tested first, so a picture narrower
// than 640 is returned as it is, however tall. Null gives null.
std::shared_ptr<UIImage> ZRUCUserCenterViewController::imageByScalingToMaxSize(const std::shared_ptr<UIImage>& image)
{
    constexpr CGFloat maximum = 640;
    if (!image)
        return nullptr;
    CGSize size = image->size();
    if (size.width < maximum)
        return image;
    CGSize target = size.width > size.height ? CGSizeMake(size.width * maximum / size.height, maximum) : CGSizeMake(maximum, size.height * maximum / size.width);
    return imageByScalingAndCroppingForSourceImage_targetSize(image, target);
}

// Fills the target completely and cuts off what sticks out, centred. The image must not be null,
// which the caller above has checked. The result can be null when the context yields no image.
std::shared_ptr<UIImage> ZRUCUserCenterViewController::imageByScalingAndCroppingForSourceImage_targetSize(const std::shared_ptr<UIImage>& image, CGSize target)
{
    CGSize size = image->size();
    CGRect drawn = CGRectMake(0, 0, target.width, target.height);
    if (size.width != target.width || size.height != target.height) {
        double widthFactor = target.width / size.width;
        double heightFactor = target.height / size.height;
        // The larger factor leaves no gap. For 100 by 200 into 100 by 100 the factors are 1 and
        // 0.5, so 1 is used; the picture is drawn 100 by 200 from y = -50, losing 50 points at the
        // top and 50 at the bottom.
        double factor = std::max(widthFactor, heightFactor);
        drawn.size = CGSizeMake(size.width * factor, size.height * factor);
        if (widthFactor > heightFactor)
            drawn.origin.y = (target.height - drawn.size.height) / 2;
        else if (heightFactor > widthFactor)
            drawn.origin.x = (target.width - drawn.size.width) / 2;
    }
    // Scale 1 makes one point one pixel, so the target size is also the pixel size. The context
    // has to be ended after the image is taken from it.
    UIGraphicsBeginImageContextWithOptions(target, false, 1);
    image->drawInRect(drawn);
    auto scaled = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    if (!scaled)
        ZRUCManager::log("could not scale image");
    return scaled;
}

void ZRUCUserCenterViewController::actionLeftNavigationItem()
{
    NSNotificationCenter::defaultCenter().postNotification(closeNotification);
    // Popping or dismissing may release the last other owner of the screen, so this reference
    // keeps it alive until the method returns. A type other than 0 or 1 posts the notification but
    // closes nothing here.
    auto keepAlive = sharedController();
    long type = manager().presentationType();
    if (type == 0)
        popScreen();
    else if (type == 1)
        dismissViewControllerAnimated_completion(true, {});
}
