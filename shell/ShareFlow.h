#pragma once

#include <cstdint>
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

    static constexpr const char* kAuthorizeFailed = "授权失败";

    // Loads the sheet over the screen's view and shows it.
    static std::shared_ptr<ShareActinSheetView> showSheet(UIViewController& screen, Item item);
    // As above, the Weibo editor sharing `editorShareUrl` rather than the
    // sheet's address.
    static std::shared_ptr<ShareActinSheetView> showSheet(UIViewController& screen, Item item, std::string editorShareUrl);
    // The Weibo post editor for platform 1 or 2, authorising first when
    // needed.
    static void shareToWeibo(UIViewController& screen, int platform, Item item);
    static void openEditor(UIViewController& screen, int platform, const Item& item);

private:
    static void keepCredential(int platform);
};
