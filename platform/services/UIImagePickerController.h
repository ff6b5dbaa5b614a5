#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <memory>
#include <string>
#include <vector>

class UIButton;
class UIImage;
class UIImagePickerController;
class UITableView;

enum class UIImagePickerControllerSourceType {
    PhotoLibrary,
    Camera,
    SavedPhotosAlbum,
};

// What a pick gives: the picture, the picture as the editor framed it (with
// editing allowed: the largest square in its middle, as the editor shows it
// before the user moves it) and, for a picture from the album, its address.
struct UIImagePickerResult {
    std::shared_ptr<UIImage> originalImage;
    std::shared_ptr<UIImage> editedImage;
    std::string referenceURL;
};

class UIImagePickerControllerDelegate : public virtual NSObjectProtocol {
public:
    virtual void imagePickerController_didFinishPickingMediaWithInfo(UIImagePickerController&, const UIImagePickerResult&) { }
    virtual void imagePickerControllerDidCancel(UIImagePickerController&) { }
};

// Picks a still picture. The album is the photo album's folder, shown as a
// list to choose from ("取消" leaves). This desktop has no camera: a camera
// picker answers as cancelled once it is shown, unless a picture was put in
// front of the camera (tests).
class UIImagePickerController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static std::shared_ptr<UIImagePickerController> create();

    UIImagePickerControllerSourceType sourceType() const { return m_sourceType; }
    void setSourceType(UIImagePickerControllerSourceType type) { m_sourceType = type; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    std::shared_ptr<UIImagePickerControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<UIImagePickerControllerDelegate>& delegate) { m_delegate = delegate; }

    // What the camera sees next; nothing (the default) is no camera.
    static void setCameraPicture(std::shared_ptr<UIImage> picture);

    const std::shared_ptr<UITableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<UIButton>& cancelButton() const { return m_cancelButton; }
    // The album's pictures, newest first.
    const std::vector<std::string>& picturePaths() const { return m_picturePaths; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    long tableView_numberOfRowsInSection(UITableView&, long) override { return static_cast<long>(m_picturePaths.size()); }
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 80; }
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    UIImagePickerController() = default;

    void finishWith(const std::shared_ptr<UIImage>& picture, const std::string& referenceURL);
    void cancel();

    UIImagePickerControllerSourceType m_sourceType = UIImagePickerControllerSourceType::PhotoLibrary;
    bool m_allowsEditing = false;
    bool m_answered = false;
    std::weak_ptr<UIImagePickerControllerDelegate> m_delegate;
    std::vector<std::string> m_picturePaths;
    std::shared_ptr<UITableView> m_tableView;
    std::shared_ptr<UIButton> m_cancelButton;
};
