#include "shell/ShareFlow.h"

#include "UIHelper/ToastView.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "shell/Config.h"
#include "shell/ShareActinSheetView.h"
#include "shell/ShareViewController.h"

namespace {

bool isWeibo(int platform)
{
    return platform == static_cast<int>(ShareType::SinaWeibo) || platform == static_cast<int>(ShareType::TencentWeibo);
}

}

std::shared_ptr<ShareActinSheetView> ShareFlow::showSheet(UIViewController& screen, Item item)
{
    std::string editorShareUrl = item.shareUrl;
    return showSheet(screen, std::move(item), std::move(editorShareUrl));
}

std::shared_ptr<ShareActinSheetView> ShareFlow::showSheet(UIViewController& screen, Item item, std::string editorShareUrl)
{
    UIView& view = *screen.view();
    auto sheet = ShareActinSheetView::loadFromXibWithNibName_Frame("ShareActinSheetView", view.bounds());
    sheet->setDataSource(item.data);
    sheet->setDataType(item.dataType);
    sheet->setShareUrl(item.shareUrl);
    std::weak_ptr<UIViewController> weakScreen = screen.sharedController();
    Item posted = item;
    posted.shareUrl = std::move(editorShareUrl);
    sheet->setDidShareButton([weakScreen, posted](int platform) {
        if (auto opener = weakScreen.lock(); opener && isWeibo(platform))
            shareToWeibo(*opener, platform, posted);
    });
    view.addSubview(sheet);
    sheet->showShareView(&screen);
    return sheet;
}

void ShareFlow::shareToWeibo(UIViewController& screen, int platform, Item item)
{
    auto type = static_cast<ShareType>(platform);
    if (ShareService::shared().hasAuthorized(type)) {
        openEditor(screen, platform, item);
        return;
    }
    std::weak_ptr<UIViewController> weakScreen = screen.sharedController();
    ShareService::shared().authorize(type, screen, [weakScreen, platform, item](ShareResponseState state) {
        if (state != ShareResponseState::Success) {
            ToastView::showMessage(kAuthorizeFailed);
            return;
        }
        keepCredential(platform);
        if (auto opener = weakScreen.lock())
            openEditor(*opener, platform, item);
    });
}

void ShareFlow::keepCredential(int platform)
{
    auto type = static_cast<ShareType>(platform);
    auto credential = ShareService::shared().credential(type);
    if (!credential)
        return;
    if (type == ShareType::SinaWeibo)
        Config::saveSinaWeiboCredentialData(*credential);
    else
        Config::saveTencentWeiboCredentialData(*credential);
}

void ShareFlow::openEditor(UIViewController& screen, int platform, const Item& item)
{
    auto* navigation = screen.navigationController();
    if (!navigation)
        return;
    auto editor = std::make_shared<ShareViewController>();
    editor->setShareTypeAu(platform);
    editor->setType(item.dataType);
    editor->setShareData(item.data);
    editor->setShareURL(item.shareUrl);
    navigation->pushViewController_animated(editor, true);
}
