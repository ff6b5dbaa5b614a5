/*
 * Shows a list of server openings in a plain table and reports when the page appears and
 * disappears. The list comes in through setDataItems; loadView builds the table, and viewDidLoad
 * registers the cell class and makes the controller the table's data source and delegate. From
 * then on the table pulls its rows from m_dataItems through the two callbacks.
 */
#include "Controller/Game/QGGameServerListViewController.h"

#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/GameTimeText.h"
#include "Controller/Game/QGGameServerTableViewCell.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Game/QGGameDetailList.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "shell/Analytics/DataReporter.h"

namespace {

// Start and end reports share this one name so that they pair up.
constexpr const char* kPageName = "游戏开服信息页";

} // namespace

QGGameServerListViewController::QGGameServerListViewController()
    : BaseUIViewController("QGGameServerListViewController")
{
}

void QGGameServerListViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::whiteColor());
    m_tableView = std::make_shared<UITableView>(root->bounds());
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Must stay equal to the 50 points QGGameServerTableViewCell assumes when it places its bottom
    // line. That line is also why the table's own separators are off.
    m_tableView->setRowHeight(50);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    root->addSubview(m_tableView);
    setView(root);
}

void QGGameServerListViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    setTitle("开服信息");
    GameNavigationItems::setBackItem(*this, whileAlive(&QGGameServerListViewController::navigationBackItemPressed));
    auto self = std::dynamic_pointer_cast<QGGameServerListViewController>(sharedController());
    // The class has to be registered under this identifier before the table asks for a row, since
    // the dequeue call below relies on the registration.
    m_tableView->registerClass_forCellReuseIdentifier<QGGameServerTableViewCell>(QGGameServerTableViewCell::kReuseIdentifier);
    m_tableView->setDataSource(self);
    m_tableView->setDelegate(self);
}

void QGGameServerListViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void QGGameServerListViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

long QGGameServerListViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    // A missing list counts as zero rows, so the table asks for no cells and the row callback can
    // use m_dataItems without a null check.
    return m_dataItems ? static_cast<long>(m_dataItems->count()) : 0;
}

std::shared_ptr<UITableViewCell> QGGameServerListViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<QGGameServerTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier_forIndexPath(QGGameServerTableViewCell::kReuseIdentifier, indexPath));
    auto server = m_dataItems->objectAtIndex<QGGameDetail>(static_cast<size_t>(indexPath.row()));
    // With no item of the expected type the cell goes back with its labels untouched; a failed
    // cell cast returns null.
    if (!cell || !server)
        return cell;
    cell->nameLabel()->setText(server->serverName);
    cell->timeLabel()->setText("开服时间: " + GameTimeText::format(server->serverTime, "yyyy-MM-dd HH:mm"));
    cell->statusLabel()->setText(server->serverStatusName);
    return cell;
}
