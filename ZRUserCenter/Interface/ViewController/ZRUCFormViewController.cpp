/*
 * Frames a form screen: a view, a fixed grouped table whose data source and delegate are the
 * screen itself, and navigation buttons that are installed when the screen appears and dropped
 * once it has gone. viewDidLoad ends by calling the derived class's layOutSubView, so the table
 * already exists there. The overlay pointer doubles as the busy state: showBusy fills it, while
 * hideBusy, tellAnswer and leaving the screen empty it. The right button's pointer likewise
 * decides whether the Return key may run its action. Button and gesture handlers hold the screen
 * weakly and do nothing after it has died.
 */
#include "ZRUserCenter/Interface/ViewController/ZRUCFormViewController.h"

#include "ZRUserCenter/Interface/ViewController/ZRUCLoginViewController.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCWebViewController.h"
#include "ZRUserCenter/ZRUCInterfaceConfig.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"

#include <algorithm>
#include <iterator>

namespace {

// One identifier serves cells of different styles, which is why reusableCell has to compare the
// style of what it gets back.
constexpr const char* cellIdentifier = "ZRUCFormCell";

}

// Classes derived from these three count as well, since dynamic_cast accepts them; a null
// controller yields false.
bool ZRUCFormViewController::isLibraryScreen(const UIViewController* controller)
{
    return dynamic_cast<const ZRUCFormViewController*>(controller) || dynamic_cast<const ZRUCLoginViewController*>(controller)
        || dynamic_cast<const ZRUCWebViewController*>(controller);
}

std::shared_ptr<UIButton> ZRUCFormViewController::rightItemButton() const
{
    return m_rightItemButton;
}

void ZRUCFormViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    // A 320 by 480 screen gives a view of 320 by 416.
    setView(std::make_shared<UIView>(CGRectMake(0, 0, screen.size.width, screen.size.height - 64)));
}

void ZRUCFormViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    setEdgesForExtendedLayout(UIRectEdgeNone);
    m_tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    m_tableView->setScrollEnabled(false);
    m_tableView->setBackgroundColor(ZRUCInterfaceConfig::colorForKey("uc_viewcontroller_background_color_ios7_lator"));
    // Cast to this class, because its pointer converts to both the data source and the delegate
    // interface, which the base controller's pointer does not.
    auto self = std::dynamic_pointer_cast<ZRUCFormViewController>(sharedController());
    m_tableView->setDataSource(self);
    m_tableView->setDelegate(self);
    if (tapHidesKeyBoard()) {
        // The screen owns the table, which holds the gesture; a strong capture here would close
        // the circle and keep the screen alive for good.
        std::weak_ptr<ZRUCFormViewController> weakSelf = self;
        m_tableView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
            if (auto screen = weakSelf.lock())
                screen->hideKeyBoard();
        }));
    }
    view()->addSubview(m_tableView);
    // Last, so that labels laid on the view by addLabel come above the table.
    layOutSubView();
}

void ZRUCFormViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    installNavigationItems();
}

void ZRUCFormViewController::installNavigationItems()
{
    auto back = ZRUCUtil::buttonForNavigationBarLeftItem();
    back->addTarget_action_forControlEvents(this, action(&ZRUCFormViewController::actionLeftNavigationItem), UIControlEventTouchUpInside);
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(back));
    // Asked anew at each appearance, so a derived class may change the title between two showings.
    std::string title = rightItemTitle();
    if (title.empty()) {
        // Without a right button the pointer must be null too, or Return would still run its
        // action in textFieldShouldReturn.
        m_rightItemButton.reset();
        navigationItem()->setRightBarButtonItem(nullptr);
        return;
    }
    m_rightItemButton = ZRUCUtil::buttonForNavigationBarRightItem();
    m_rightItemButton->setTitle_forState(title, UIControlStateNormal);
    m_rightItemButton->addTarget_action_forControlEvents(this, action(&ZRUCFormViewController::actionNavigationBarRightItemTouch), UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(m_rightItemButton));
}

void ZRUCFormViewController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    // Takes down the overlay but cancels no request; an answer that comes later finds no overlay,
    // and hideBusy then does nothing.
    hideBusy();
}

void ZRUCFormViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    m_rightItemButton.reset();
    navigationItem()->setLeftBarButtonItem(nullptr);
    navigationItem()->setRightBarButtonItem(nullptr);
}

bool ZRUCFormViewController::textFieldShouldReturn(UITextField& field)
{
    field.resignFirstResponder();
    // The pointer is null when the title is empty or the screen has disappeared, so Return then
    // just closes the keyboard.
    if (m_rightItemButton && returnRunsRightItem(field))
        actionNavigationBarRightItemTouch();
    return true;
}

void ZRUCFormViewController::actionLeftNavigationItem()
{
    popScreen();
}

void ZRUCFormViewController::popScreen()
{
    // Popping can drop the navigation stack's reference to this screen; the local pointer keeps it
    // alive until the method has returned.
    auto keepAlive = sharedController();
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void ZRUCFormViewController::hideKeyBoard()
{
    if (isViewLoaded())
        view()->endEditing(true);
}

void ZRUCFormViewController::showError(const std::string& message)
{
    // Type 0 marks an error for the indicator, type 1 in showSuccess a success.
    ZRUCManager::sharedInstance().showIndicatorViewWithInfo(Value::dictionary({ { "type", 0 }, { "msg", message } }));
}

void ZRUCFormViewController::showSuccess(const std::string& message)
{
    ZRUCManager::sharedInstance().showIndicatorViewWithInfo(Value::dictionary({ { "type", 1 }, { "msg", message } }));
}

bool ZRUCFormViewController::networkReachable()
{
    if (ZRUCManager::sharedInstance().isNetworkReachable())
        return true;
    // The message is shown here, so a caller that gets false has nothing more to tell the user.
    showError(ZRUCPassportLib::noNetworkMessage);
    return false;
}

void ZRUCFormViewController::showBusy(const std::string& text)
{
    // A second call keeps the first overlay and its text, so a single hideBusy ends the wait
    // however often showBusy was called.
    if (m_activityIndicatorView)
        return;
    m_activityIndicatorView = ZRUCUtil::activityIndicatorViewWithText(text);
    view()->addSubview(m_activityIndicatorView);
}

void ZRUCFormViewController::hideBusy()
{
    if (!m_activityIndicatorView)
        return;
    m_activityIndicatorView->removeFromSuperview();
    m_activityIndicatorView.reset();
}

bool ZRUCFormViewController::tellAnswer(const Value& result)
{
    hideBusy();
    if (result["status"].longValue() != 1) {
        showError(result["msg"].stringValue());
        return false;
    }
    showSuccess(result["msg"].stringValue());
    return true;
}

void ZRUCFormViewController::setUpField(UITextField& field, const std::string& placeholder)
{
    field.setPlaceholder(placeholder);
    field.setReturnKeyType(UIReturnKeyType::Done);
    field.setClearButtonMode(UITextFieldViewMode::WhileEditing);
    field.setDelegate(std::dynamic_pointer_cast<ZRUCFormViewController>(sharedController()));
}

std::shared_ptr<UILabel> ZRUCFormViewController::addLabel(CGRect frame, const std::string& text, CGFloat fontSize)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setNumberOfLines(0);
    label->setBackgroundColor(UIColor::clearColor());
    view()->addSubview(label);
    return label;
}

std::shared_ptr<UITableViewCell> ZRUCFormViewController::reusableCell(UITableView& tableView, UITableViewCellStyle style)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(cellIdentifier);
    // A cell's style is fixed when it is made, so a recycled Default cell cannot serve a Subtitle
    // row and is replaced.
    if (!cell || cell->style() != style)
        cell = std::make_shared<UITableViewCell>(style, cellIdentifier);
    // What an earlier row put in; the cell's own labels and picture stay.
    const UIView* builtIn[] = { cell->textLabel().get(), cell->detailTextLabel().get(), cell->imageView().get() };
    // A copy of the list, since removeFromSuperview changes the content view's own list during the
    // loop.
    auto content = cell->contentView()->subviews();
    for (const auto& subview : content) {
        if (std::find(std::begin(builtIn), std::end(builtIn), subview.get()) == std::end(builtIn))
            subview->removeFromSuperview();
    }
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}
