/*
 * Lets the user pick a still picture from the album folder, or answers at once for the camera, and
 * reports to a delegate. viewDidLoad builds the title, the cancel button and, for an album, the
 * table whose rows index m_picturePaths. Each answer goes through finishWith or cancel, which mark
 * the picker as answered and then call the delegate. The picker does not dismiss itself. The
 * source type has to be set before the view loads, because the layout is chosen there once.
 */
#include "platform/services/UIImagePickerController.h"

#include "platform/foundation/FileSystem.h"
#include "platform/services/PhotoAlbum.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

#include <algorithm>
#include <mutex>

namespace {

// Guards cameraPicture, which is shared by all pickers and stays in place until it is replaced.
std::mutex cameraMutex;
std::shared_ptr<UIImage> cameraPicture;

bool isPictureFile(const std::string& name)
{
    // The match is case-sensitive, so "a.png" is listed and "a.PNG" is not.
    for (const char* suffix : { ".png", ".jpg", ".jpeg", ".gif" }) {
        if (name.ends_with(suffix))
            return true;
    }
    return false;
}

// The largest square in the middle of the picture.
std::shared_ptr<UIImage> middleSquare(const std::shared_ptr<UIImage>& picture)
{
    CGSize size = picture->size();
    CGFloat side = std::min(size.width, size.height);
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(side, side), false, picture->scale());
    // The whole picture is drawn off centre and the context cuts the rest. A 400 by 300 picture
    // gives a side of 300 and is drawn at x -50, y 0, losing 50 at the left and right.
    picture->drawInRect(CGRectMake((side - size.width) / 2, (side - size.height) / 2, size.width, size.height));
    auto square = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return square;
}

}

std::shared_ptr<UIImagePickerController> UIImagePickerController::create()
{
    // The constructor is private, so make_shared cannot be used. The controller must be owned by a
    // shared_ptr because its methods ask sharedController() for one.
    return std::shared_ptr<UIImagePickerController>(new UIImagePickerController());
}

void UIImagePickerController::setCameraPicture(std::shared_ptr<UIImage> picture)
{
    std::lock_guard lock(cameraMutex);
    cameraPicture = std::move(picture);
}

void UIImagePickerController::loadView()
{
    setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds()));
}

void UIImagePickerController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    CGRect bounds = view()->bounds();
    auto title = std::make_shared<UILabel>(CGRectMake(60, 20, bounds.size.width - 120, 44));
    title->setText(m_sourceType == UIImagePickerControllerSourceType::Camera ? "拍照" : "相册");
    title->setTextAlignment(NSTextAlignment::Center);
    view()->addSubview(title);

    // The picker owns the button, so a strong pointer in the button's action would keep both alive
    // for ever.
    std::weak_ptr<UIImagePickerController> weakSelf = std::static_pointer_cast<UIImagePickerController>(sharedController());
    m_cancelButton = UIButton::buttonWithType(UIButtonType::System);
    m_cancelButton->setFrame(CGRectMake(bounds.size.width - 70, 20, 60, 44));
    m_cancelButton->setTitle_forState("取消", UIControlStateNormal);
    m_cancelButton->addTarget_action_forControlEvents(this, [weakSelf](UIControl&) {
        if (auto picker = weakSelf.lock())
            picker->cancel();
    }, UIControlEventTouchUpInside);
    view()->addSubview(m_cancelButton);

    // A camera picker has no list; its m_tableView stays null.
    if (m_sourceType == UIImagePickerControllerSourceType::Camera)
        return;
    // A folder that cannot be read counts as an empty album. It is read once, so pictures saved
    // later do not appear in this picker.
    auto names = FileSystem::contentsOfDirectory(PhotoAlbum::albumDirectory()).value_or(std::vector<std::string> {});
    std::erase_if(names, [](const std::string& name) { return !isPictureFile(name); });
    // The album's files are named by the time they were saved.
    std::sort(names.rbegin(), names.rend());
    // The paths are complete before the table gets its data source, so row counts and row indexes
    // agree.
    for (const auto& name : names)
        m_picturePaths.push_back(PhotoAlbum::albumDirectory() + "/" + name);
    m_tableView = std::make_shared<UITableView>(CGRectMake(0, 64, bounds.size.width, bounds.size.height - 64), UITableViewStyle::Plain);
    m_tableView->setDataSource(std::static_pointer_cast<UIImagePickerController>(sharedController()));
    m_tableView->setDelegate(std::static_pointer_cast<UIImagePickerController>(sharedController()));
    view()->addSubview(m_tableView);
}

void UIImagePickerController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    // The view can appear more than once; m_answered keeps the camera from answering a second
    // time.
    if (m_sourceType != UIImagePickerControllerSourceType::Camera || m_answered)
        return;
    std::shared_ptr<UIImage> seen;
    {
        // The lock covers just the copy. A delegate that called setCameraPicture while it was held
        // would block on the same mutex.
        std::lock_guard lock(cameraMutex);
        seen = cameraPicture;
    }
    if (seen)
        finishWith(seen, "");
    else
        cancel();
}

std::shared_ptr<UITableViewCell> UIImagePickerController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier("picture");
    if (!cell)
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "picture");
    const std::string& path = m_picturePaths[static_cast<size_t>(indexPath.row())];
    // Picture and text are both set on every pass, so a reused cell shows nothing of its former
    // row.
    cell->imageView()->setImage(UIImage::imageWithContentsOfFile(path));
    cell->textLabel()->setText(path.substr(path.rfind('/') + 1));
    return cell;
}

void UIImagePickerController::tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    const std::string& path = m_picturePaths[static_cast<size_t>(indexPath.row())];
    // Files were chosen by name alone, so one may fail to decode; the tap then does nothing and
    // the list stays open.
    if (auto picture = UIImage::imageWithContentsOfFile(path))
        finishWith(picture, "file://" + path);
}

void UIImagePickerController::finishWith(const std::shared_ptr<UIImage>& picture, const std::string& referenceURL)
{
    // The delegate may drop the last reference to the picker during the call, so this one holds it
    // until the method returns.
    auto keepAlive = sharedController();
    m_answered = true;
    UIImagePickerResult result { .originalImage = picture, .editedImage = m_allowsEditing ? middleSquare(picture) : nullptr, .referenceURL = referenceURL };
    if (auto delegate = m_delegate.lock())
        delegate->imagePickerController_didFinishPickingMediaWithInfo(*this, result);
}

void UIImagePickerController::cancel()
{
    auto keepAlive = sharedController();
    m_answered = true;
    if (auto delegate = m_delegate.lock())
        delegate->imagePickerControllerDidCancel(*this);
}
