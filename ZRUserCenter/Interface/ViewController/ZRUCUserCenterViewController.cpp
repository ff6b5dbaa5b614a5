#include "ZRUserCenter/Interface/ViewController/ZRUCUserCenterViewController.h"

#include "ZRUserCenter/Interface/ViewController/ZRUCBindEmailViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCBindMobileViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCChangeAccountViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCChangeNickNameViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCRetrievePasswordViewController.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

namespace {

ZRUCManager& manager()
{
    return ZRUCManager::sharedInstance();
}

bool hasProfile()
{
    Value profile = manager().userInfo();
    return profile.isDictionary() && !profile.asDictionary().empty();
}

constexpr const char* unbound = "未绑定，点击绑定";

}

std::shared_ptr<ZRUCUserCenterViewController> ZRUCUserCenterViewController::initWithPresentType(long type)
{
    manager().setPresentationType(type);
    return std::shared_ptr<ZRUCUserCenterViewController>(new ZRUCUserCenterViewController());
}

void ZRUCUserCenterViewController::layOutSubView()
{
    setTitle("个人中心");
}

void ZRUCUserCenterViewController::viewDidAppear(bool animated)
{
    ZRUCFormViewController::viewDidAppear(animated);
    if (!manager().userLogined()) {
        ZRUCManager::log("ZRUC Error: 请先让用户登录");
        return;
    }
    if (!networkReachable())
        return;
    auto fetched = onMain(&ZRUCUserCenterViewController::handleGetUserInfoResult);
    auto refused = onMain(&ZRUCUserCenterViewController::handleValidateTokenFailResult);
    ZRUCPassportLib::validateTokenSynchronous_completionHandler(false, [fetched, refused](const Value& result) {
        if (result["status"].longValue() != 1) {
            refused(result);
            return;
        }
        ZRUCPassportLib::getUserInfoByUIDSynchronous_completionHandler(false, fetched);
    });
}

void ZRUCUserCenterViewController::handleGetUserInfoResult(const Value&)
{
    hideBusy();
    tableView()->reloadData();
    if (!manager().userAvatar())
        fetchAvatar();
}

void ZRUCUserCenterViewController::fetchAvatar()
{
    std::weak_ptr<ZRUCUserCenterViewController> weakSelf = std::static_pointer_cast<ZRUCUserCenterViewController>(sharedController());
    ZRUCPassportLib::getAvatarSynchronous_completionHandler(false, [weakSelf](const Value& answer) {
        if (answer["status"].longValue() != 1 || !answer["data"].isDictionary() || !answer["data"]["avatar"].isString())
            return;
        // A picture that does not come leaves the camera in place.
        auto picture = ZRUCUtil::loadAvatarFrom(answer["data"]["avatar"].asString());
        if (!picture)
            return;
        manager().setUserAvatar(picture);
        RunLoop::main().runOnMainAndWait([weakSelf] {
            if (auto screen = weakSelf.lock())
                screen->tableView()->reloadData();
        });
    });
}

void ZRUCUserCenterViewController::handleValidateTokenFailResult(const Value& result)
{
    hideBusy();
    ZRUCManager::log("ZRUC Error: Token 已过期，请让用户重新登录");
    showError(result["msg"].stringValue());
}

std::string ZRUCUserCenterViewController::tableView_titleForHeaderInSection(UITableView&, long section)
{
    return section == 2 ? "完善以下信息以保证通行证账号安全" : "";
}

std::shared_ptr<UITableViewCell> ZRUCUserCenterViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = reusableCell(tableView, UITableViewCellStyle::Value1);
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    cell->imageView()->setTransform(CGAffineTransformIdentity);
    cell->detailTextLabel()->setText("");
    Value profile = manager().userInfo();
    auto text = [&](const char* key) { return profile[key].stringValue(); };
    long row = indexPath.row();
    switch (indexPath.section()) {
    case 0: {
        cell->textLabel()->setText(text("nickname").empty() ? "我的昵称" : text("nickname"));
        auto avatar = manager().userAvatar();
        if (hasProfile() && avatar) {
            cell->imageView()->setImage(avatar);
            cell->imageView()->setTransform(CGAffineTransformMakeScale(0.5, 0.5));
        } else {
            cell->imageView()->setImage(ZRUCUtil::imageFromBundle("zruc_user_camera@2x"));
        }
        m_headImageButton.reset();
        if (hasProfile()) {
            m_headImageButton = UIButton::buttonWithType(UIButtonType::Custom);
            m_headImageButton->setFrame(CGRectMake(0, 0, 88, 88));
            m_headImageButton->addTarget_action_forControlEvents(this, action(&ZRUCUserCenterViewController::actionTapUserHeadImageButton), UIControlEventTouchUpInside);
            cell->contentView()->addSubview(m_headImageButton);
        }
        break;
    }
    case 1:
        if (row == 0) {
            cell->imageView()->setImage(ZRUCUtil::imageFromBundle("zruc_icon_username@2x"));
            cell->textLabel()->setText("我的账号");
            cell->detailTextLabel()->setText(text("username"));
            if (!profile["usernameMutable"].boolValue())
                cell->setAccessoryType(UITableViewCellAccessoryType::None);
        } else {
            cell->imageView()->setImage(ZRUCUtil::imageFromBundle("zruc_icon_input_password@2x"));
            cell->textLabel()->setText("修改密码");
        }
        break;
    default:
        if (row == 0) {
            cell->imageView()->setImage(ZRUCUtil::imageFromBundle("zruc_user_icon_mobile@2x"));
            cell->textLabel()->setText("我的手机");
            cell->detailTextLabel()->setText(profile["isBindMobile"].boolValue() ? text("mobile") : unbound);
        } else {
            cell->imageView()->setImage(ZRUCUtil::imageFromBundle("zruc_user_icon_email@2x"));
            cell->textLabel()->setText("我的邮箱");
            cell->detailTextLabel()->setText(profile["isBindEmail"].boolValue() ? text("email") : unbound);
        }
        break;
    }
    return cell;
}

std::optional<NSIndexPath> ZRUCUserCenterViewController::tableView_willSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (!hasProfile()) {
        showError("获取用户信息失败，无法进行下一步操作");
        return std::nullopt;
    }
    return indexPath;
}

void ZRUCUserCenterViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, false);
    Value profile = manager().userInfo();
    long row = indexPath.row();
    switch (indexPath.section()) {
    case 0:
        push(ZRUCChangeNickNameViewController::init());
        break;
    case 1:
        if (row == 0) {
            if (profile["usernameMutable"].boolValue())
                push(ZRUCChangeAccountViewController::init());
        } else {
            auto password = ZRUCRetrievePasswordViewController::initWithType(profile["isBindMobile"].boolValue() ? 1 : 3);
            password->setTitle("修改密码");
            push(password);
        }
        break;
    default:
        if (row == 0)
            push(ZRUCBindMobileViewController::initWithType(profile["isBindMobile"].boolValue() ? 1 : 0));
        else
            push(ZRUCBindEmailViewController::initWithType(profile["isBindEmail"].boolValue() ? 1 : 0));
        break;
    }
}

void ZRUCUserCenterViewController::push(const std::shared_ptr<UIViewController>& screen)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(screen, true);
}

void ZRUCUserCenterViewController::actionTapUserHeadImageButton()
{
    auto self = std::static_pointer_cast<ZRUCUserCenterViewController>(sharedController());
    auto sheet = std::make_shared<UIActionSheet>("设置头像", self, std::optional<std::string>("取消"), std::optional<std::string>("拍照"),
        std::vector<std::string> { "从相册中选择" });
    sheet->showInView(view().get());
}

void ZRUCUserCenterViewController::actionSheet_didDismissWithButtonIndex(UIActionSheet&, long)
{
}

void ZRUCUserCenterViewController::actionLeftNavigationItem()
{
    NSNotificationCenter::defaultCenter().postNotification(closeNotification);
    auto keepAlive = sharedController();
    long type = manager().presentationType();
    if (type == 0)
        popScreen();
    else if (type == 1)
        dismissViewControllerAnimated_completion(true, {});
}
