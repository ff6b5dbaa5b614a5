#pragma once

#include "ZRUserCenter/Interface/ViewController/ZRUCFormViewController.h"

// "我的昵称": the logged-in user's nickname. A change is announced, the
// token is renewed and the screen goes back; the profile shows the new name
// after its next reload.
class ZRUCChangeNickNameViewController : public ZRUCFormViewController {
public:
    static std::shared_ptr<ZRUCChangeNickNameViewController> init();

    const std::shared_ptr<UITextField>& textField() const { return m_textField; }

    long tableView_numberOfRowsInSection(UITableView&, long) override { return 1; }
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void actionNavigationBarRightItemTouch() override;

protected:
    void layOutSubView() override;
    std::string rightItemTitle() const override { return "保存"; }

private:
    ZRUCChangeNickNameViewController() = default;

    void handleChangeNickNameResult(const Value& result);

    std::shared_ptr<UITextField> m_textField;
};
