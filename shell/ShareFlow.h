#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ModelBase;
class ShareActinSheetView;
class UIViewController;

// The share button of a detail screen: the share sheet over the screen's
// view; WeChat and QQ go out from the sheet itself, Sina Weibo (1) and
// Tencent Weibo (2), and QQ Zone (6) for an item that asks for it, open the
// post editor on the screen's navigation, at once when the platform is
// authorised, else after the platform-account authorisation ("授权失败"
// when it fails or brings no credential). The Weibo credentials are kept
// through Config.
class ShareFlow {
public:
    struct Item {
        std::shared_ptr<ModelBase> data;
        // The sheet's kind of item (ShareActinSheetView::DataType).
        int32_t dataType = 0;
        std::string shareUrl;
        // QQ Zone goes through the authorisation and the editor too.
        bool editsQQSpace = false;
    };

    // For a screen that pauses while sharing: an editor's platform was chosen;
    // the share is over with no post open (the sheet cancelled or closed on
    // an error, the authorisation failed or was cancelled, the editor
    // closed).
    struct Listener {
        std::function<void()> started;
        std::function<void()> ended;
    };

    static constexpr const char* kAuthorizeFailed = "授权失败";

    // Loads the sheet over the screen's view and shows it.
    static std::shared_ptr<ShareActinSheetView> showSheet(UIViewController& screen, Item item);
    // As above, the Weibo editor sharing `editorShareUrl` rather than the
    // sheet's address.
    static std::shared_ptr<ShareActinSheetView> showSheet(UIViewController& screen, Item item, std::string editorShareUrl);
    // As the first, telling `listener` when the share starts and ends.
    static std::shared_ptr<ShareActinSheetView> showSheet(UIViewController& screen, Item item, Listener listener);
    // The post editor for the platform, authorising first when needed.
    static void shareThroughEditor(UIViewController& screen, int platform, Item item, Listener listener = {});
    static void openEditor(UIViewController& screen, int platform, const Item& item, Listener listener = {});

private:
    static std::shared_ptr<ShareActinSheetView> presentSheet(UIViewController& screen, Item item, std::string editorShareUrl, Listener listener);
    static bool isEditorPlatform(int platform, const Item& item);
    static void keepCredential(int platform, const Bytes& credential);
};
