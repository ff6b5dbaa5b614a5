/*
 * Declares a one-row table form whose header height, bar title and tap behaviour follow from the
 * type given at construction. The cell and selection methods use the field and the type, so
 * layOutSubView() has to run before a cell is asked for.
 */
#pragma once

#include "ZRUserCenter/Interface/ViewController/ZRUCFormViewController.h"

// The account's e-mail address: type 0 binds a first one ("绑定邮箱"), type 1
// starts changing the bound one ("修改绑定邮箱"). Either way the service
// mails a link that completes the change.
class ZRUCBindEmailViewController : public ZRUCFormViewController {
public:
    static std::shared_ptr<ZRUCBindEmailViewController> initWithType(long type);

    long interfaceType() const { return m_interfaceType; }
    const std::shared_ptr<UITextField>& textField1() const { return m_textField1; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }

    void viewDidAppear(bool animated) override;

    long tableView_numberOfRowsInSection(UITableView&, long) override { return 1; }
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    // Type 1 has its labels above the row, and the lower one ends at 100 + 80 = 180.
    CGFloat tableView_heightForHeaderInSection(UITableView&, long) override { return m_interfaceType == 1 ? 180 : 20; }
    std::optional<NSIndexPath> tableView_willSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

    void actionNavigationBarRightItemTouch() override;

protected:
    void layOutSubView() override;
    // Type 1 gives no title, as its row starts the request instead.
    std::string rightItemTitle() const override { return m_interfaceType == 0 ? "完成" : ""; }
    bool tapHidesKeyBoard() const override { return m_interfaceType == 0; }

private:
    explicit ZRUCBindEmailViewController(long type)
        : m_interfaceType(type)
    {
    }

    void handleBindEmailResult(const Value& result);
    void handleUnbindEmailResult(const Value& result);

    long m_interfaceType;
    std::shared_ptr<UITextField> m_textField1;
    // Set by type 1 only, and null otherwise.
    std::shared_ptr<UILabel> m_titleLabel;
};
