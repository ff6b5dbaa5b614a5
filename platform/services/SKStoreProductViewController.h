#pragma once

#include "platform/foundation/NSError.h"
#include "platform/foundation/Value.h"
#include "platform/services/SKStoreProductViewControllerDelegate.h"
#include "platform/ui/UIViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class HttpRequest;
class UIButton;
class UIControl;
class UILabel;

// The product parameter: the App Store item id, as text.
inline constexpr const char* SKStoreProductParameterITunesItemIdentifier = "id";

// The store's product sheet, presented over the app. No App Store is
// reachable here: the sheet asks the store lookup service (the setting
// "appStoreLookup", "lookup?id=<item id>", an answer of the shape
// {"resultCount": n, "results": [{"trackName", "sellerName",
// "formattedPrice", "description", "trackViewUrl"}]}) for the product and
// shows its name, seller, price and description, with a button that opens
// the product's store page outside the app when something here can open
// it, or why there is no product to show.
// A "完成" button tells the delegate that the user is done. Main thread.
class SKStoreProductViewController : public UIViewController {
public:
    using Completion = std::function<void(bool loaded, const std::optional<NSError>& error)>;

    SKStoreProductViewController();
    ~SKStoreProductViewController() override;

    std::shared_ptr<SKStoreProductViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SKStoreProductViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    // Looks the item up and shows it; the completion runs once, on the main
    // thread, with false and an error when there is no id, no answer or no
    // such product. A new load replaces the one in flight (whose completion
    // then never runs).
    void loadProductWithParameters_completionBlock(const Dictionary& parameters, Completion completion);
    // The product record of the last load; null before.
    const Value& product() const { return m_product; }

    void loadView() override;
    // The "完成" button.
    void done();
    // The store page button: the product's page opened outside the app.
    void openStorePage();

    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<UILabel>& detailLabel() const { return m_detailLabel; }
    const std::shared_ptr<UIButton>& doneButton() const { return m_doneButton; }
    const std::shared_ptr<UIButton>& storeButton() const { return m_storeButton; }

private:
    void doneTapped(UIControl& sender);
    void storeTapped(UIControl& sender);
    void finishLoad(Completion completion, HttpRequest& request);
    void showProduct();

    std::weak_ptr<SKStoreProductViewControllerDelegate> m_delegate;
    std::shared_ptr<HttpRequest> m_lookup;
    Value m_product;
    // Why the last load found no product; empty after a found one.
    std::string m_failure;
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<UILabel> m_detailLabel;
    std::shared_ptr<UIButton> m_doneButton;
    std::shared_ptr<UIButton> m_storeButton;
};
