/*
 * Puts the sheet over a screen and carries an editor share from the chosen platform to the opened
 * post editor. The showSheet overloads all end in presentSheet, which fills in the sheet and gives
 * it a block for the chosen platform number and, if wanted, one for an early end. A number that
 * passes isEditorPlatform goes to shareThroughEditor, which opens the editor at once or after an
 * authorisation. The class stores nothing: item, listener and a weak link to the screen travel
 * inside the blocks.
 */
#include "shell/ShareFlow.h"

#include "UIHelper/ToastView.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "shell/Config.h"
#include "shell/ShareActinSheetView.h"
#include "shell/ShareViewController.h"

std::shared_ptr<ShareActinSheetView> ShareFlow::showSheet(UIViewController& screen, Item item)
{
    // Copied before item is moved from, since the order in which the call's arguments are
    // evaluated is not fixed.
    std::string editorShareUrl = item.shareUrl;
    return showSheet(screen, std::move(item), std::move(editorShareUrl));
}

std::shared_ptr<ShareActinSheetView> ShareFlow::showSheet(UIViewController& screen, Item item, std::string editorShareUrl)
{
    return presentSheet(screen, std::move(item), std::move(editorShareUrl), {});
}

std::shared_ptr<ShareActinSheetView> ShareFlow::showSheet(UIViewController& screen, Item item, Listener listener)
{
    std::string editorShareUrl = item.shareUrl;
    return presentSheet(screen, std::move(item), std::move(editorShareUrl), std::move(listener));
}

std::shared_ptr<ShareActinSheetView> ShareFlow::presentSheet(UIViewController& screen, Item item, std::string editorShareUrl, Listener listener)
{
    UIView& view = *screen.view();
    auto sheet = ShareActinSheetView::loadFromXibWithNibName_Frame("ShareActinSheetView", view.bounds());
    sheet->setDataSource(item.data);
    sheet->setDataType(item.dataType);
    sheet->setShareUrl(item.shareUrl);
    sheet->setHandsQQSpaceToOpener(item.editsQQSpace);
    std::weak_ptr<UIViewController> weakScreen = screen.sharedController();
    // Two addresses part here: the sheet's own shares use item.shareUrl, while the copy kept for
    // the editor carries editorShareUrl.
    Item posted = item;
    posted.shareUrl = std::move(editorShareUrl);
    // The screen's view holds the sheet, so a strong link to the screen here would be a cycle.
    // Numbers without an editor are dropped before started is called; 6 passes only if the item
    // has editsQQSpace.
    sheet->setDidShareButton([weakScreen, posted, listener](int platform) {
        auto opener = weakScreen.lock();
        if (!opener || !isEditorPlatform(platform, posted))
            return;
        if (listener.started)
            listener.started();
        shareThroughEditor(*opener, platform, posted, listener);
    });
    if (listener.ended)
        sheet->setRemoveViewHandler([ended = listener.ended](bool) { ended(); });
    view.addSubview(sheet);
    sheet->showShareView(&screen);
    return sheet;
}

bool ShareFlow::isEditorPlatform(int platform, const Item& item)
{
    auto type = static_cast<ShareType>(platform);
    return type == ShareType::SinaWeibo || type == ShareType::TencentWeibo || (type == ShareType::QQSpace && item.editsQQSpace);
}

void ShareFlow::shareThroughEditor(UIViewController& screen, int platform, Item item, Listener listener)
{
    auto type = static_cast<ShareType>(platform);
    if (ShareService::shared().hasAuthorized(type)) {
        openEditor(screen, platform, item, listener);
        return;
    }
    std::weak_ptr<UIViewController> weakScreen = screen.sharedController();
    ShareService::shared().authorize(type, screen, [weakScreen, platform, item, listener](ShareResponseState state) {
        if (state == ShareResponseState::Cancel) {
            if (listener.ended)
                listener.ended();
            return;
        }
        // A success that brings no credential is treated like a failure, whereas a cancel above
        // ends without a toast.
        auto credential = state == ShareResponseState::Success ? ShareService::shared().credential(static_cast<ShareType>(platform)) : std::nullopt;
        if (!credential) {
            ToastView::showMessage(kAuthorizeFailed);
            if (listener.ended)
                listener.ended();
            return;
        }
        // Done before the screen is looked up, so the credential is kept even if the user has left
        // the screen.
        keepCredential(platform, *credential);
        if (auto opener = weakScreen.lock())
            openEditor(*opener, platform, item, listener);
    });
}

// The Weibo credentials outlive the run; QQ Zone's stays with the share
// service.
void ShareFlow::keepCredential(int platform, const Bytes& credential)
{
    auto type = static_cast<ShareType>(platform);
    if (type == ShareType::SinaWeibo)
        Config::saveSinaWeiboCredentialData(credential);
    else if (type == ShareType::TencentWeibo)
        Config::saveTencentWeiboCredentialData(credential);
}

void ShareFlow::openEditor(UIViewController& screen, int platform, const Item& item, Listener listener)
{
    auto* navigation = screen.navigationController();
    if (!navigation)
        return;
    // All values are set before the push, because the editor reads them when its view loads.
    auto editor = std::make_shared<ShareViewController>();
    editor->setShareTypeAu(platform);
    editor->setType(item.dataType);
    editor->setShareData(item.data);
    editor->setShareURL(item.shareUrl);
    if (listener.ended)
        editor->setPopViewController([ended = listener.ended](const void*) { ended(); });
    navigation->pushViewController_animated(editor, true);
}
