#pragma once

#include "ZRUserCenter/Interface/ViewController/ZRUCFormViewController.h"

// "我的账号": renames the passport account, which can be done only once;
// the profile opens it only while the service says a rename is open. The
// field holds the name up to its "@", the portal's mail domain beside it.
class ZRUCChangeAccountViewController : public ZRUCFormViewController {
public:
    static std::shared_ptr<ZRUCChangeAccountViewController> init();

    const std::shared_ptr<UITextField>& textField() const { return m_textField; }
    // The part of a name before its first "@" (the whole name without one).
    static std::string localPart(const std::string& name);

    long tableView_numberOfRowsInSection(UITableView&, long) override { return 1; }
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView&, long) override { return 100; }

    void actionNavigationBarRightItemTouch() override;

protected:
    void layOutSubView() override;
    std::string rightItemTitle() const override { return "保存 "; }

private:
    ZRUCChangeAccountViewController() = default;

    void handleChangeUserNameResult(const Value& result);

    std::shared_ptr<UITextField> m_textField;
};
