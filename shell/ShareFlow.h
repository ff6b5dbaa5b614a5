#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ModelBase;
class ShareActinSheetView;
class UIViewController;

// The share button of a detail screen: the share sheet over the screen's
// view; WeChat and QQ go out from the sheet itself, Sina Weibo (1) and
// Tencent Weibo (2) open the post editor on the screen's navigation, at once
// when the platform is authorised, else after the platform-account
// authorisation, whose credential is kept through Config ("授权失败" when
// there is none).
class ShareFlow {
public:
    struct Item {
        std::shared_ptr<ModelBase> data;
        // The sheet's kind of item (ShareActinSheetView::DataType).
        int32_t dataType = 0;
        std::string shareUrl;
    };

    // For a screen that pauses while sharing: a Weibo platform was chosen;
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
    // The Weibo post editor for platform 1 or 2, authorising first when
    // needed.
    static void shareToWeibo(UIViewController& screen, int platform, Item item, Listener listener = {});
    static void openEditor(UIViewController& screen, int platform, const Item& item, Listener listener = {});

private:
    static std::shared_ptr<ShareActinSheetView> presentSheet(UIViewController& screen, Item item, std::string editorShareUrl, Listener listener);
    static void keepCredential(int platform);
};
