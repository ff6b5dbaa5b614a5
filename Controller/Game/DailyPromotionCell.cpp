/*
 * Shows one game record and lets its button either open the store page or subscribe.
 * updateCellWithModel_atIndex fills the labels and calls updateButton, which decides between the
 * two from the download address and keeps the answer in m_downloadable. The button's look and its
 * action both read that flag, so they agree as long as updateButton runs after a record changes.
 * Subscriptions are stored through DatabaseManager and read back when a record is shown.
 */
#include "Controller/Game/DailyPromotionCell.h"

#include "Controller/Game/GameTopViewController.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Model/Game/DailyPromotionModel.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/Value.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/Analytics/DataReporter.h"

#include <cstdio>

namespace {

constexpr const char* kFree = "免费下载";

std::string priceTitle(float price)
{
    // Zero and negative prices both read as free; a price of 6 becomes "￥6.00".
    if (price <= 0)
        return kFree;
    char text[64];
    std::snprintf(text, sizeof text, "￥%.2f", static_cast<double>(price));
    return text;
}

float numberValue(const std::string& text)
{
    return Value(text).floatValue();
}

std::shared_ptr<UILabel> makeLabel(const CGRect& frame, CGFloat fontSize, const UIColor& color)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    return label;
}

} // namespace

std::shared_ptr<DailyPromotionCell> DailyPromotionCell::loadFromXib()
{
    return std::make_shared<DailyPromotionCell>(UITableViewCellStyle::Default, kReuseIdentifier);
}

DailyPromotionCell::DailyPromotionCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    UIColor dark = UIColor::colorWithWhite_alpha(0.2, 1);
    UIColor light = UIColor::colorWithWhite_alpha(0.55, 1);
    m_dateLabel = makeLabel(CGRectMake(10, 6, 200, 18), 13, UIColor::colorWithRed_green_blue_alpha(238 / 255.0, 99 / 255.0, 58 / 255.0, 1));
    m_gameIconImageView = std::make_shared<UIImageView>(CGRectMake(10, 30, 70, 70));
    m_gameNameLabel = makeLabel(CGRectMake(90, 34, 150, 18), 15, dark);
    m_gameIntroduceLabel = makeLabel(CGRectMake(90, 58, 150, 16), 12, light);
    m_gameSizeLabel = makeLabel(CGRectMake(90, 80, 150, 14), 11, light);
    m_downloadButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_downloadButton->setFrame(CGRectMake(245, 50, 66, 28));
    m_downloadButton->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    // The button is the cell's own subview: it never outlives the cell.
    m_downloadButton->addTarget_action_forControlEvents(this, [this](UIControl&) { downloadButtonAction(); }, UIControlEventTouchUpInside);
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_dateLabel, m_gameIconImageView, m_gameNameLabel, m_gameIntroduceLabel,
             m_gameSizeLabel, m_downloadButton })
        contentView()->addSubview(view);
    // The interface file's part.
    m_gameIconImageView->setCornerRadius(16);
    // Clipping is what makes the corner radius cut the picture itself and not just the border.
    m_gameIconImageView->setClipsToBounds(true);
    m_gameIconImageView->setBorderWidth(1);
    m_gameIconImageView->setBorderColor(UIColor::colorWithWhite_alpha(209 / 255.0, 1));
}

std::string DailyPromotionCell::sizeText(double bytes)
{
    // The unit is 1024 * 1024 bytes: 52428800 gives "50.0 M", while 100000 is about 0.095 and
    // counts as unknown.
    double megabytes = bytes / 1024 / 1024;
    if (bytes <= 0 || megabytes < 0.1)
        return "未知";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f M", megabytes);
    return text;
}

std::string DailyPromotionCell::downloadTitle(const DailyPromotionModel& model)
{
    switch (model.chargeMode) {
    case 5: {
        // The price text may hold several prices separated by commas, and the last one counts:
        // "30,18" gives "￥18.00". Without a comma the whole text is the price.
        size_t comma = model.chargeKind.rfind(',');
        std::string last = comma == std::string::npos ? model.chargeKind : model.chargeKind.substr(comma + 1);
        return priceTitle(numberValue(last));
    }
    case 4:
        // A price other than zero only switches the wording to the limited-time text; the amount
        // itself is not shown.
        return numberValue(model.chargeKind) == 0 ? kFree : "限时免费";
    case 3:
        return priceTitle(numberValue(model.chargeKind));
    // Any other mode is offered as free, whatever the price text says.
    default:
        return kFree;
    }
}

void DailyPromotionCell::updateCellWithModel_atIndex(const std::shared_ptr<DailyPromotionModel>& model, int64_t index)
{
    // The comparison is by pointer, so an equal record in a new object, as after the list is
    // loaded again, does refresh the cell. A null record leaves the earlier content in place.
    if (!model || model == m_model)
        return;
    m_model = model;
    // Used by reportPosition to tell the analytics events where in the list the game stood.
    m_index = index;
    m_gameNameLabel->setText(model->gameName);
    m_gameIntroduceLabel->setText(model->gameIntroduction);
    m_gameIntroduceLabel->setAdjustsFontSizeToFitWidth(true);
    m_gameSizeLabel->setText(sizeText(model->gameSize));
    m_dateLabel->setText(model->dateString());
    setImageWithURL_placeholderImage(*m_gameIconImageView, model->gameIconImageUrl, UIImage::imageNamed("placeholder-feature.png"));
    updateButton();
}

// Needs a record to be set, since m_model is read without a check. Call it again when the record's
// address or its subscription may have changed.
void DailyPromotionCell::updateButton()
{
    if (m_model->gameDownloadUrl.empty()) {
        // The record keeps its id as text, while the database looks games up by number.
        bool subscribed = DatabaseManager::sharedDatabaseManager()->gameSubscribeState(Value(m_model->gameId).longValue());
        m_downloadButton->setTitle_forState(std::string(subscribed ? "已订阅" : "订阅"), UIControlStateNormal);
        // A game already subscribed to cannot be subscribed to again from here, so the button is
        // switched off.
        m_downloadButton->setEnabled(!subscribed);
        m_downloadable = false;
    } else {
        m_downloadButton->setTitle_forState(downloadTitle(*m_model), UIControlStateNormal);
        // Cells are reused: the record shown before may have left the button disabled, so it has
        // to be enabled again.
        m_downloadButton->setEnabled(true);
        m_downloadable = true;
    }
    // Must come after m_downloadable is set, because the colours and pictures are picked by it.
    setButtonBackgroundImage();
}

// Sets the pictures for every state its mode can reach. The disabled one belongs to the subscribe
// look alone, as updateButton keeps a download button enabled.
void DailyPromotionCell::setButtonBackgroundImage()
{
    if (m_downloadable) {
        m_downloadButton->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(82 / 255.0, 202 / 255.0, 141 / 255.0, 1), UIControlStateNormal);
        m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("daily_download_button_normal"), UIControlStateNormal);
        m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("daily_download_button_pressed"), UIControlStateHighlighted);
        m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("daily_download_button_pressed"), UIControlStateSelected);
        return;
    }
    m_downloadButton->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(1, 177 / 255.0, 8 / 255.0, 1), UIControlStateNormal);
    m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("game_cell_dubscribe_button_n"), UIControlStateNormal);
    m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("game_cell_dubscribe_button_s"), UIControlStateHighlighted);
    m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("game_cell_dubscribe_button_s"), UIControlStateSelected);
    m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("game_cell_dubscribe_button_d"), UIControlStateDisabled);
}

std::string DailyPromotionCell::reportPosition() const
{
    return "每日精品列表/" + GameTopViewController::list14duan(static_cast<long>(m_index));
}

void DailyPromotionCell::downloadButtonAction()
{
    if (!m_model)
        return;
    // The flag is true only when updateButton found a download address, so the address passed on
    // here was not empty at that time.
    if (m_downloadable) {
        // The event is recorded before the store page is asked for, so it counts the tap and not a
        // finished download.
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(m_model->gameId, m_model->gameName, true, reportPosition());
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(m_model->gameDownloadUrl);
        return;
    }
    subscribe();
}

void DailyPromotionCell::subscribe()
{
    bool subscribed = DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(m_model->gameName,
        m_model->gameIconImageUrl, Value(m_model->gameId).longValue(), 1, true);
    // On failure the button stays enabled and keeps its title, so the user can try again, and no
    // subscribe event is sent.
    if (!subscribed) {
        ToastPresenter::showMessage("订阅失败!");
        return;
    }
    // Gives the button the same title and disabled state that updateButton would choose from the
    // stored subscription, so the cell looks the same when the record is shown again later.
    m_downloadButton->setEnabled(false);
    m_downloadButton->setTitle_forState(std::string("已订阅"), UIControlStateNormal);
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(m_model->gameId, m_model->gameName, true, reportPosition());
    ToastPresenter::showMessage("订阅成功!");
}
