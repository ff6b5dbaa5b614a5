/*
 * Shows a store product sheet whose content comes from a JSON look-up over HTTP. Loading the
 * product and loading the view may happen in either order: finishLoad stores the result in
 * m_product or m_failure, and showProduct copies these into the views if they exist. loadView ends
 * with the same call, so a result that came early still appears. Closing the sheet is left to the
 * delegate.
 */
#include "platform/services/SKStoreProductViewController.h"

#include "platform/foundation/JSON.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>

namespace {

constexpr const char* kStoreErrorDomain = "SKErrorDomain";
constexpr long kUnknownProduct = 5;
constexpr long kNoAnswer = 0;
// Room for 20 points at the top plus the 44-point row that holds the title and the done button.
constexpr CGFloat kBarHeight = 64;
constexpr CGFloat kMargin = 15;
// The detail text gets at most this height, both when it is measured and when its frame is set.
constexpr CGFloat kMostDetailHeight = 400;

NSError storeError(long code, const std::string& description)
{
    return NSError { kStoreErrorDomain, code, description };
}

// Joins the texts that are present, one per line and in this fixed order. Missing, empty or
// non-string entries leave no blank line: a seller "A", no price and a description "B" give two
// lines, A and B.
std::string productText(const Value& product)
{
    std::string text;
    for (const char* key : { "sellerName", "formattedPrice", "description" }) {
        const Value& value = product[key];
        if (!value.isString() || value.asString().empty())
            continue;
        if (!text.empty())
            text += "\n";
        text += value.asString();
    }
    return text;
}

} // namespace

SKStoreProductViewController::SKStoreProductViewController() = default;

// The sheet owns its look-up, so a request still running is cancelled with it.
SKStoreProductViewController::~SKStoreProductViewController()
{
    if (m_lookup)
        m_lookup->cancel();
}

void SKStoreProductViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    auto root = std::make_shared<UIView>(screen);
    root->setBackgroundColor(UIColor::whiteColor());

    auto bar = std::make_shared<UIView>(CGRectMake(0, 0, screen.size.width, kBarHeight));
    bar->setBackgroundColor(UIColor::colorWithWhite_alpha(0.97, 1));
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // Equal insets of 80 keep the title centred and clear of the button: on a screen 320 wide the
    // title spans 80 to 240 and the button 250 to 310.
    auto title = std::make_shared<UILabel>(CGRectMake(80, 20, screen.size.width - 160, 44));
    title->setText("App Store");
    title->setTextAlignment(NSTextAlignment::Center);
    title->setFont(UIFont::boldSystemFontOfSize(17));
    bar->addSubview(title);
    m_doneButton = std::make_shared<UIButton>(CGRectMake(screen.size.width - 70, 20, 60, 44));
    m_doneButton->setTitle_forState("完成", UIControlStateNormal);
    m_doneButton->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(0, 0.48, 1, 1), UIControlStateNormal);
    m_doneButton->addTarget_action_forControlEvents(this, whileAlive(&SKStoreProductViewController::doneTapped), UIControlEventTouchUpInside);
    bar->addSubview(m_doneButton);
    root->addSubview(bar);

    CGFloat width = screen.size.width - 2 * kMargin;
    m_nameLabel = std::make_shared<UILabel>(CGRectMake(kMargin, kBarHeight + 20, width, 24));
    m_nameLabel->setFont(UIFont::boldSystemFontOfSize(18));
    root->addSubview(m_nameLabel);
    m_detailLabel = std::make_shared<UILabel>(CGRectMake(kMargin, kBarHeight + 52, width, kMostDetailHeight));
    m_detailLabel->setFont(UIFont::systemFontOfSize(14));
    m_detailLabel->setTextColor(UIColor::darkGrayColor());
    // Zero means no limit on lines, so the text wraps for as long as its height allows.
    m_detailLabel->setNumberOfLines(0);
    root->addSubview(m_detailLabel);
    // The vertical position is provisional; showProduct moves the button under the measured text.
    // It starts hidden and is revealed only when there is a page to open.
    m_storeButton = std::make_shared<UIButton>(CGRectMake(kMargin, kBarHeight + 300, width, 40));
    m_storeButton->setTitle_forState("在 App Store 中查看", UIControlStateNormal);
    m_storeButton->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    m_storeButton->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 0.48, 1, 1));
    m_storeButton->setCornerRadius(6);
    m_storeButton->setHidden(true);
    m_storeButton->addTarget_action_forControlEvents(this, whileAlive(&SKStoreProductViewController::storeTapped), UIControlEventTouchUpInside);
    root->addSubview(m_storeButton);
    setView(root);
    // Must come after the labels and the button are made, since showProduct fills all three; it
    // picks up a product or failure that arrived before the view was loaded.
    showProduct();
}

void SKStoreProductViewController::doneTapped(UIControl&)
{
    done();
}

void SKStoreProductViewController::storeTapped(UIControl&)
{
    openStorePage();
}

// Only tells the delegate. The sheet does not dismiss itself, so without a delegate the button has
// no effect.
void SKStoreProductViewController::done()
{
    if (auto listener = delegate())
        listener->productViewControllerDidFinish(*this);
}

void SKStoreProductViewController::openStorePage()
{
    URL page(m_product["trackViewUrl"].stringValue());
    if (page.isValid())
        UIApplication::sharedApplication().openURL(page);
}

// Starts a new look-up in place of any running one, so one request at most belongs to the sheet.
// The result is kept even when the view is not loaded yet.
void SKStoreProductViewController::loadProductWithParameters_completionBlock(const Dictionary& parameters, Completion completion)
{
    if (m_lookup)
        m_lookup->cancel();
    m_lookup.reset();
    std::string itemId = parameters[SKStoreProductParameterITunesItemIdentifier].stringValue();
    std::string service = ServiceSettings::shared().serviceAddress("appStoreLookup");
    // Here the completion runs before this method returns, unlike the answer to a request, and the
    // sheet's contents stay as they were.
    if (itemId.empty() || service.empty()) {
        if (completion)
            completion(false, storeError(kUnknownProduct, "没有这个应用"));
        return;
    }
    m_lookup = HttpRequest::create(service + "lookup?" + URLEncoding::queryString({ { "id", itemId } }));
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    // Used for both success and failure, as finishLoad tells them apart by the answer. The sheet
    // owns the request, so the capture is weak to avoid a cycle; once the sheet is gone, the
    // completion is not called.
    auto finish = [weakSelf, completion](HttpRequest& request) {
        if (auto self = std::static_pointer_cast<SKStoreProductViewController>(weakSelf.lock()))
            self->finishLoad(completion, request);
    };
    m_lookup->setOnFinished(finish);
    m_lookup->setOnFailed(finish);
    m_lookup->start();
}

void SKStoreProductViewController::finishLoad(Completion completion, HttpRequest& request)
{
    m_lookup.reset();
    // Any status but 200 leaves the answer null, which is how a failed connection is told from an
    // unknown product below.
    Value answer = request.statusCode() == 200 ? JSON::parseOrNull(request.responseText()) : Value();
    const Value& product = answer["results"][0];
    if (!product.isDictionary()) {
        // A null answer means the store could not be read. A readable one such as {"results":[]}
        // has no product at index 0 and reports an unknown product instead.
        NSError error = answer.isNull() ? storeError(kNoAnswer, "无法连接 App Store") : storeError(kUnknownProduct, "没有这个应用");
        m_failure = error.localizedDescription;
        showProduct();
        if (completion)
            completion(false, error);
        return;
    }
    m_product = product;
    m_failure.clear();
    // The views are updated before the completion runs, so a caller that presents the sheet from
    // it shows the product at once.
    showProduct();
    if (completion)
        completion(true, std::nullopt);
}

void SKStoreProductViewController::showProduct()
{
    // The labels exist only after loadView, which calls this method again, so nothing is lost by
    // returning here.
    if (!m_nameLabel)
        return;
    m_nameLabel->setText(m_product["trackName"].stringValue());
    // A failed look-up says why instead of leaving the sheet blank.
    m_detailLabel->setText(m_failure.empty() ? productText(m_product) : m_failure);
    // The text starts right under the name and the button follows it.
    CGRect detail = m_detailLabel->frame();
    // Shrinks the label to its text, since the full 400 points would push the button far below a
    // short description; longer text is capped at that height.
    detail.size.height = std::min(m_detailLabel->sizeThatFits(CGSizeMake(detail.size.width, kMostDetailHeight)).height, kMostDetailHeight);
    m_detailLabel->setFrame(detail);
    CGRect store = m_storeButton->frame();
    // The detail label starts at 64 + 52 = 116. Text 50 high ends at 166 and puts the button at
    // 196; at the full 400 it ends at 516 and the button sits at 546.
    store.origin.y = CGRectGetMaxY(detail) + kMargin * 2;
    m_storeButton->setFrame(store);
    // Without a product page, or anything here to open it, there is no
    // button to offer.
    URL page(m_product["trackViewUrl"].stringValue());
    m_storeButton->setHidden(!m_failure.empty() || !UIApplication::sharedApplication().canOpenURL(page));
}
