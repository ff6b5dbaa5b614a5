/*
 * Runs the settings screen as a table of three sections whose titles are set up once, before the
 * table first asks for rows. Taps on rows clear the cache or open a page; taps on the buttons
 * inside cells go to their own handlers. Local switches write to Config at once, while push
 * switches and account binding change stored state from the callback of a service. Those callbacks
 * and the alerts hold the screen weakly, so an answer may come after it has closed. Images are
 * redrawn from stored state after a change.
 */
#include "Controller/Personal/Setting/SettingViewController.h"

#include "Controller/Personal/Setting/AboutUSViewController.h"
#include "Controller/Personal/Setting/BusinessViewController.h"
#include "Controller/Personal/Setting/StateMentViewController.h"
#include "UIHelper/AlertView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "platform/net/Reachability.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/PushTagService.h"

#include <cmath>
#include <cstdio>

namespace {

UIColor hex(const char* text)
{
    return colorWithHexString(text).value_or(UIColor::blackColor());
}

bool reachable()
{
    return Reachability::forInternetConnection()->isReachable();
}

// "%.1f" of the value rounded up to one decimal.
std::string tenths(double value, const char* unit)
{
    // Room enough for the largest input of stringWithSize: 2^63 - 1 bytes come to about 8388608
    // TB, so the text is "8388608.0 TB".
    char text[32];
    // Rounding up comes before formatting, so 1.24 becomes 12.4, then 13, and prints as 1.3.
    std::snprintf(text, sizeof text, "%.1f %s", std::ceil(value * 10) / 10, unit);
    return text;
}

} // namespace

const std::vector<SettingViewController::PushSwitch>& SettingViewController::pushSwitches()
{
    // The order must match the titles in m_sectionTwoArray, since the cell for a row takes its
    // entry by the same index. The game entry stays last because its title is left out when games
    // are disabled. Being static, the entries outlive a pending tag request, which keeps a pointer
    // to one.
    static const std::vector<PushSwitch> switches {
        { 106, "3_", &Config::isNewsPush, &Config::setNewsPush, "新闻推送关", "新闻推送开" },
        { 107, "1_", &Config::isVideoPush, &Config::setVideoPush, "视频推送关", "视频推送开" },
        { 108, "9_", &Config::isLivePush, &Config::setLivePush, "直播推送关", "直播推送开" },
        { 109, "2_", &Config::isEmbarrassedPicPush, &Config::setEmbarrassedPicPush, "囧图推送关", "囧图推送开" },
        { 111, "24_", &Config::isGameCorrelationPush, &Config::setGameCorrelationPush, "游戏推送关", "游戏推送开" },
    };
    return switches;
}

// Divides by 1024 per unit but moves on to the next one, up to TB, as soon as the rounded-up
// figure passes 999. 1536 bytes give 2 KB; 1024000 bytes are 1000 KB, which is too many, so they
// become 0.9766 MB, rounded up to 1.0 MB.
std::string SettingViewController::stringWithSize(int64_t bytes)
{
    if (bytes <= 0)
        return "0";
    if (bytes <= 1024)
        return "1 KB";
    double kilo = static_cast<double>(bytes) / 1024;
    if (std::ceil(kilo) <= 999)
        return std::to_string(static_cast<long>(std::ceil(kilo))) + " KB";
    double mega = kilo / 1024;
    if (std::ceil(mega) <= 999)
        return tenths(mega, "MB");
    double giga = mega / 1024;
    if (std::ceil(giga) <= 999)
        return tenths(giga, "GB");
    return tenths(giga / 1024, "TB");
}

// Row positions matter here: the cell code expects sharing, the network warning and autoplay at
// rows 0 to 2, and clearCacheRow takes the last row. With games enabled the cache row is 4,
// otherwise 3.
void SettingViewController::sectionArray()
{
    m_enableGame = Config::enableGame();
    m_sectionOneArray = { "分享绑定", "2G/3G/4G/网络提醒", "自动播放" };
    if (m_enableGame)
        m_sectionOneArray.push_back("自动关联游戏");
    m_sectionOneArray.push_back("清除缓存");
    m_sectionTwoArray = { "新闻推送", "视频推送", "直播推送", "囧图推送" };
    if (m_enableGame)
        m_sectionTwoArray.push_back("游戏相关推荐");
    m_sectionThrArray = { "商务合作", "免责声明", "关于我们" };
}

void SettingViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // The delegate and data source pointers are cast from the controller's own shared pointer, so
    // they share its ownership count instead of starting a second one.
    auto self = sharedController();
    view()->setBackgroundColor(hex("#f6f6f6"));
    // Must run before the table gets its data source, which reads these arrays.
    sectionArray();
    m_setTableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    m_setTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_setTableView->setBackgroundColor(hex("#f6f6f6"));
    m_setTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_setTableView->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(self));
    m_setTableView->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
    view()->addSubview(m_setTableView);
}

void SettingViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("功能设置"));
    setLeftBarButtonItem(*navigationItem(), Utility::navigationBackItemWithTarget_Selector(whileAlive(&SettingViewController::backToMyView)));
}

void SettingViewController::viewDidDisappear(bool animated)
{
    BaseUIViewController::viewDidDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

void SettingViewController::backToMyView()
{
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// ---- Cells -----------------------------------------------------------------------

void SettingViewController::updateSwitch(bool on, UIButton& button)
{
    button.setImage_forState(UIImage::imageNamed(on ? "switch_open" : "switch_close.png"), UIControlStateNormal);
}

// The action is a member function called with the button itself, so one helper serves the stored
// switches and the push switches. The tag is what pushSwitchButtonPressed uses to find its entry
// again.
std::shared_ptr<UIButton> SettingViewController::switchButton(long tag, bool on, void (SettingViewController::*action)(UIButton&))
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTag(tag);
    button->setFrame(CGRectMake(view()->bounds().size.width - 80, 10, 52, 30));
    updateSwitch(on, *button);
    // A plain pointer, because a shared one held by the button's own handler would keep the button
    // alive for ever.
    UIButton* pressed = button.get();
    button->addTarget_action_forControlEvents(this, [this, action, pressed](UIControl&) { (this->*action)(*pressed); }, UIControlEventTouchUpInside);
    return button;
}

// Builds a new cell on each call and reuses none, so callers can add buttons without first
// removing those of an earlier row.
std::shared_ptr<UITableViewCell> SettingViewController::makeCell(const std::string& title)
{
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Value1, "settingCell");
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->textLabel()->setText(title);
    cell->textLabel()->setBackgroundColor(UIColor::clearColor());
    cell->textLabel()->setFont(UIFont::systemFontOfSize(16));
    cell->textLabel()->setTextColor(hex("#383838"));
    if (auto detail = cell->detailTextLabel()) {
        detail->setBackgroundColor(UIColor::clearColor());
        detail->setFont(UIFont::systemFontOfSize(12));
        detail->setTextColor(hex("#dad9d9"));
    }
    cell->contentView()->setBackgroundColor(UIColor::whiteColor());
    cell->setBackgroundColor(UIColor::whiteColor());
    cell->contentView()->setCornerRadius(10);
    cell->contentView()->setClipsToBounds(true);
    return cell;
}

// Reads the authorisation state afresh, so it has to run after a binding is made or cancelled. The
// buttons are null until the sharing row has been built, hence the checks.
void SettingViewController::showBinding()
{
    ShareService& share = ShareService::shared();
    if (m_sinaButton)
        m_sinaButton->setImage_forState(UIImage::imageNamed(share.hasAuthorized(ShareType::SinaWeibo) ? "sine_binding" : "sina_unbinding"), UIControlStateNormal);
    if (m_qqzoneButton)
        m_qqzoneButton->setImage_forState(UIImage::imageNamed(share.hasAuthorized(ShareType::QQSpace) ? "qqzoneBind" : "qqzoneUnbind"), UIControlStateNormal);
}

std::shared_ptr<UITableViewCell> SettingViewController::shareCell()
{
    auto cell = makeCell(m_sectionOneArray[0]);
    CGFloat width = view()->bounds().size.width;
    m_sinaButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_sinaButton->setTag(kSinaButtonTag);
    m_sinaButton->setFrame(CGRectMake(width - 118, 9, 32, 32));
    m_sinaButton->addTarget_action_forControlEvents(this, [this](UIControl&) { sinaAuthMethod(); }, UIControlEventTouchUpInside);
    m_qqzoneButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_qqzoneButton->setTag(kQQZoneButtonTag);
    m_qqzoneButton->setFrame(CGRectMake(width - 70, 9, 32, 32));
    m_qqzoneButton->addTarget_action_forControlEvents(this, [this](UIControl&) { authQQzoneMethod(); }, UIControlEventTouchUpInside);
    cell->contentView()->addSubview(m_sinaButton);
    cell->contentView()->addSubview(m_qqzoneButton);
    showBinding();
    return cell;
}

// The cache row is found by being last, because its number depends on whether the game row is
// present.
long SettingViewController::clearCacheRow() const
{
    return static_cast<long>(m_sectionOneArray.size()) - 1;
}

long SettingViewController::numberOfSectionsInTableView(UITableView&)
{
    return 3;
}

long SettingViewController::tableView_numberOfRowsInSection(UITableView&, long section)
{
    if (section == 0)
        return static_cast<long>(m_sectionOneArray.size());
    return static_cast<long>(section == 1 ? m_sectionTwoArray.size() : m_sectionThrArray.size());
}

std::shared_ptr<UITableViewCell> SettingViewController::tableView_cellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    long section = indexPath.section();
    size_t row = static_cast<size_t>(indexPath.row());
    if (section == 2)
        return makeCell(row < m_sectionThrArray.size() ? m_sectionThrArray[row] : "");
    if (section == 1) {
        if (row >= m_sectionTwoArray.size())
            return makeCell("");
        auto cell = makeCell(m_sectionTwoArray[row]);
        // Row and table index agree: row 0 is the news entry with button tag 106 and push tag
        // "3_".
        const PushSwitch& kind = pushSwitches()[row];
        cell->contentView()->addSubview(switchButton(kind.buttonTag, kind.isOn(), &SettingViewController::pushSwitchButtonPressed));
        return cell;
    }
    if (row >= m_sectionOneArray.size())
        return makeCell("");
    if (row == 0)
        return shareCell();
    auto cell = makeCell(m_sectionOneArray[row]);
    // Checked before the row numbers below: without the game row the cache is row 3, which would
    // otherwise get the game switch.
    if (static_cast<long>(row) == clearCacheRow()) {
        // The size is asked for whenever the cell is built, so a table reload is enough to refresh
        // it.
        cell->detailTextLabel()->setText(stringWithSize(static_cast<int64_t>(Config::cacheSize())));
        return cell;
    }
    if (row == 1)
        cell->contentView()->addSubview(switchButton(103, Config::isNetworkNotify(), &SettingViewController::networkNotifyButtonPressed));
    else if (row == 2)
        cell->contentView()->addSubview(switchButton(104, Config::isAutoPlayVideo(), &SettingViewController::autoPlayButtonPressed));
    else
        cell->contentView()->addSubview(switchButton(105, Config::isGameRecommend(), &SettingViewController::gameRecommendButtonPressed));
    return cell;
}

// Handles just the cache row and the information pages; the other rows act through the buttons in
// their cells.
void SettingViewController::tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    long section = indexPath.section();
    long row = indexPath.row();
    if (section == 0 && row == clearCacheRow()) {
        DataReporter::trackEventSettingWithOperationName_withPlatform("清除缓存", "");
        alert_withTag("是否清除所有缓存数据", kClearCacheAlertTag);
        return;
    }
    if (section != 2)
        return;
    std::shared_ptr<UIViewController> page;
    if (row == 0) {
        DataReporter::trackEventSettingWithOperationName_withPlatform("商业合作", "");
        page = std::make_shared<BusinessViewController>();
    } else if (row == 1) {
        DataReporter::trackEventSettingWithOperationName_withPlatform("免责声明", "");
        page = std::make_shared<StateMentViewController>();
    } else if (row == 2) {
        DataReporter::trackEventSettingWithOperationName_withPlatform("关于我们", "");
        page = std::make_shared<AboutUSViewController>();
    }
    if (auto* navigation = navigationController(); navigation && page)
        navigation->pushViewController_animated(page, true);
}

// ---- Alerts ----------------------------------------------------------------------

void SettingViewController::alert_withTag(const std::string& message, long tag)
{
    auto alert = AlertView::create("提示", message, std::string("否"), std::string("是"));
    alert->setTag(tag);
    // Held weakly so that an open alert does not keep the screen alive; if the screen is gone, the
    // answer is dropped.
    std::weak_ptr<UIViewController> weak = sharedController();
    alert->setHandleBlock([weak, tag](AlertView&, long index) {
        if (auto self = std::dynamic_pointer_cast<SettingViewController>(weak.lock()))
            self->alertAnswered(tag, index);
    });
    alert->show();
}

// Index 1 is the yes answer; the tag tells which question was asked. Another index changes nothing
// in the stored state.
void SettingViewController::alertAnswered(long tag, long buttonIndex)
{
    if (buttonIndex == 1 && tag == kClearCacheAlertTag) {
        Config::clearCache();
        m_setTableView->reloadData();
        if (auto app = AppDelegate::getAppDelegate())
            app->notifyClearMemory();
        ToastPresenter::showMessage("清除数据完成");
    } else if (buttonIndex == 1 && (tag == kSinaUnbindAlertTag || tag == kQQZoneUnbindAlertTag)) {
        // One branch serves both accounts: the sharing service is told to cancel the
        // authorisation, Config drops the saved credential, and the images are redrawn after that
        // because they follow the service's state.
        bool sina = tag == kSinaUnbindAlertTag;
        ShareService::shared().cancelAuthorize(sina ? ShareType::SinaWeibo : ShareType::QQSpace);
        if (sina)
            Config::removeSinaWeiboCrendental();
        else
            Config::removePelKoCrendential();
        showBinding();
        ToastPresenter::showMessage("解除绑定");
    }
    m_setTableView->reloadData();
}

// ---- Switches --------------------------------------------------------------------

void SettingViewController::networkNotifyButtonPressed(UIButton& button)
{
    // The report names the state being switched to, so a press while on sends the 关 text.
    bool on = Config::isNetworkNotify();
    DataReporter::trackEventSettingWithOperationName_withPlatform(on ? "3G2G提醒关" : "3G2G提醒开", "");
    Config::setIsNetworkNotify(!on);
    // Read back from Config, so the image shows the stored value and not the one asked for.
    updateSwitch(Config::isNetworkNotify(), button);
}

void SettingViewController::autoPlayButtonPressed(UIButton& button)
{
    bool on = Config::isAutoPlayVideo();
    DataReporter::trackEventSettingWithOperationName_withPlatform(on ? "自动播放关" : "自动播放开", "");
    Config::setIsAutoPlayVideo(!on);
    updateSwitch(Config::isAutoPlayVideo(), button);
}

void SettingViewController::gameRecommendButtonPressed(UIButton& button)
{
    Config::setGameRecommend(!Config::isGameRecommend());
    updateSwitch(Config::isGameRecommend(), button);
}

// Nothing is stored or redrawn at the press. Config changes in the success callback, so the switch
// keeps its old image while the request runs and also when it fails.
void SettingViewController::pushSwitchButtonPressed(UIButton& button)
{
    if (!reachable()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        return;
    }
    const PushSwitch* kind = nullptr;
    for (const auto& each : pushSwitches()) {
        if (each.buttonTag == button.tag())
            kind = &each;
    }
    if (!kind)
        return;
    bool wasOn = kind->isOn();
    std::weak_ptr<UIViewController> weak = sharedController();
    // The tag is kept instead of the button, because a table reload may replace the cell before
    // the answer comes.
    long tag = button.tag();
    auto done = [weak, kind, wasOn, tag] {
        // Storing and reporting need no screen, so they run even after it has closed; the redraw
        // below does need it.
        kind->setOn(!wasOn);
        DataReporter::trackEventSettingWithOperationName_withPlatform(wasOn ? kind->offReport : kind->onReport, "");
        auto self = std::dynamic_pointer_cast<SettingViewController>(weak.lock());
        if (!self)
            return;
        // Finds the button now in the table; the cast gives null when there is none, and the next
        // cell built reads the stored value anyway.
        if (auto* pressed = dynamic_cast<UIButton*>(self->m_setTableView->viewWithTag(tag)))
            updateSwitch(kind->isOn(), *pressed);
    };
    auto failed = [] { ToastPresenter::showMessage("推送开关操作失败"); };
    // A news switch that is on deletes tag "3_"; success then stores off and reports 新闻推送关.
    if (wasOn)
        PushTagService::shared().delTag(kind->pushTag, done, failed);
    else
        PushTagService::shared().setTag(kind->pushTag, done, failed);
}

// ---- Share binding ---------------------------------------------------------------

void SettingViewController::sinaAuthMethod()
{
    DataReporter::trackEventSettingWithOperationName_withPlatform("分享绑定", "新浪微博");
    // An account already bound leads to a question; the unbinding itself happens in alertAnswered.
    if (ShareService::shared().hasAuthorized(ShareType::SinaWeibo)) {
        alert_withTag("您要解除新浪微博的绑定吗？", kSinaUnbindAlertTag);
        return;
    }
    if (!reachable())
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
    bindAccount(ShareType::SinaWeibo);
}

void SettingViewController::authQQzoneMethod()
{
    DataReporter::trackEventSettingWithOperationName_withPlatform("分享绑定", "QQ空间");
    ShareService& share = ShareService::shared();
    // Comes first, so without the QQ client neither binding nor unbinding is offered.
    if (!share.isClientInstalled(ShareClient::QQ)) {
        ToastPresenter::showMessage("尚未安装QQ客户端");
        return;
    }
    // Tested before the network, so the unbinding question also appears offline.
    if (share.hasAuthorized(ShareType::QQSpace)) {
        alert_withTag("您要解除QQ空间的绑定吗？", kQQZoneUnbindAlertTag);
        return;
    }
    if (!reachable()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        return;
    }
    bindAccount(ShareType::QQSpace);
}

// The share-gateway authorisation of the platform; a granted credential is
// kept by Config so the next launch restores it. A cancelled page changes
// nothing.
void SettingViewController::bindAccount(ShareType type)
{
    // The screen may close while authorisation runs; a granted credential is then still saved and
    // just the redraw is skipped.
    std::weak_ptr<UIViewController> weak = sharedController();
    ShareService::shared().authorize(type, *this, [weak, type](ShareResponseState state) {
        if (state == ShareResponseState::Cancel)
            return;
        auto credential = ShareService::shared().credential(type);
        // Success alone is not enough: a missing credential also counts as a failure, which makes
        // the dereferences below valid.
        if (state != ShareResponseState::Success || !credential) {
            ToastPresenter::showMessage("授权失败");
            return;
        }
        bool sina = type == ShareType::SinaWeibo;
        if (sina)
            Config::saveSinaWeiboCredentialData(*credential);
        else
            Config::saveQQSpaceCredentialData(*credential);
        DataReporter::trackEventSettingWithOperationName_withPlatform("分享成功绑定", sina ? "新浪微博" : "QQ空间");
        if (auto self = std::dynamic_pointer_cast<SettingViewController>(weak.lock()))
            self->showBinding();
    });
}
