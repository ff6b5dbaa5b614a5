/*
 * Shows the completions that the owner puts in tabviewData() and announces a picked one by
 * notification, so the table needs no link to the text field. The rows are read live from that
 * vector, so whoever changes it must reload the table.
 */
#include "ZRUserCenter/Interface/View/LoginTableView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

LoginTableView::LoginTableView(const CGRect& frame)
    : UITableView(frame, UITableViewStyle::Plain)
{
    setBounces(false);
    setSeparatorStyle(UITableViewCellSeparatorStyle::None);
}

void LoginTableView::attach()
{
    // sharedView() needs an owning shared pointer, which is why this cannot be done in the
    // constructor.
    auto self = std::dynamic_pointer_cast<LoginTableView>(sharedView());
    setDataSource(self);
    setDelegate(self);
}

const std::vector<std::string>& LoginTableView::emalArray()
{
    // Filled on the first call and kept, so later changes to the two configured domains are not
    // seen by this table.
    if (m_emalArray.empty()) {
        auto& settings = ServiceSettings::shared();
        m_emalArray = { settings.string("portalMailDomain"), "sina.com", "163.com", "qq.com", "vip.qq.com", settings.string("groupMailDomain"),
            "126.com", "gmail.com", "sina.cn", "hotmail.com", "vip.sina.com", "139.com" };
    }
    return m_emalArray;
}

long LoginTableView::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_tabviewData.size());
}

std::shared_ptr<UITableViewCell> LoginTableView::tableView_cellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "completion");
    cell->textLabel()->setText(m_tabviewData.at(static_cast<size_t>(indexPath.row())));
    return cell;
}

void LoginTableView::tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // Copied before posting, because an observer may change the rows while it handles the
    // notification.
    std::string picked = m_tabviewData.at(static_cast<size_t>(indexPath.row()));
    NSNotificationCenter::defaultCenter().postNotification(pickedNotification, nullptr, Value::dictionary({ { "text", picked } }));
}
