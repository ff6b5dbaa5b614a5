#pragma once

#include "ZRUserCenter/Interface/ViewController/ZRUCFormViewController.h"
#include "platform/services/UIImagePickerController.h"
#include "platform/ui/ImageCropperViewController.h"
#include "platform/ui/UIActionSheet.h"

// "个人中心": the logged-in passport user's avatar and nickname, account
// name, password, bound phone and e-mail, each row opening the screen that
// changes it; the avatar button sets a new picture from the camera or the
// album. Every appearance checks the token and reloads the profile, so what
// the other screens changed shows when it is back on top.
class ZRUCUserCenterViewController : public ZRUCFormViewController, public UIActionSheetDelegate, public UIImagePickerControllerDelegate, public ImageCropperDelegate {
public:
    static constexpr const char* closeNotification = "zruc_notification_close_usercenter_interface";

    // 0 pushed (closes by popping), 1 presented (closes by dismissing).
    static std::shared_ptr<ZRUCUserCenterViewController> initWithPresentType(long type);

    // The avatar row's button, on the row while a profile is loaded.
    const std::shared_ptr<UIButton>& headImageButton() const { return m_headImageButton; }
    bool offersHeadImageButton() const;

    void viewDidAppear(bool animated) override;

    long numberOfSectionsInTableView(UITableView&) override { return 3; }
    long tableView_numberOfRowsInSection(UITableView&, long section) override { return section == 0 ? 1 : 2; }
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override { return indexPath.section() == 0 ? 88 : 44; }
    CGFloat tableView_heightForHeaderInSection(UITableView&, long section) override { return section == 2 ? 44 : 20; }
    std::string tableView_titleForHeaderInSection(UITableView&, long section) override;
    std::optional<NSIndexPath> tableView_willSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;

    void actionSheet_didDismissWithButtonIndex(UIActionSheet& sheet, long index) override;
    void imagePickerController_didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerResult& result) override;
    void imagePickerControllerDidCancel(UIImagePickerController& picker) override;
    void imageCropper_didFinished(ImageCropperViewController& cropper, const std::shared_ptr<UIImage>& image) override;
    void imageCropperDidCancel(ImageCropperViewController& cropper) override;

    // A camera picture 640 wide or more is brought down so that its
    // shorter side is 640; a smaller one stays as it is.
    static std::shared_ptr<UIImage> imageByScalingToMaxSize(const std::shared_ptr<UIImage>& image);
    // Scaled to cover the target size, centred, the rest cut off.
    static std::shared_ptr<UIImage> imageByScalingAndCroppingForSourceImage_targetSize(const std::shared_ptr<UIImage>& image, CGSize target);

    void actionLeftNavigationItem() override;
    void actionTapUserHeadImageButton();

protected:
    void layOutSubView() override;
    bool tapHidesKeyBoard() const override { return false; }

private:
    ZRUCUserCenterViewController() = default;

    void handleGetUserInfoResult(const Value& result);
    void handleValidateTokenFailResult(const Value& result);
    void fetchAvatar();
    void push(const std::shared_ptr<UIViewController>& screen);
    // Shows the new avatar and uploads it; a refused upload brings the
    // old one back and says why.
    void setAndUploadAvatar(const std::shared_ptr<UIImage>& picture);
    void reloadAvatarRow();

    std::shared_ptr<UIButton> m_headImageButton;
};
