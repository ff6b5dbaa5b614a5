#pragma once

#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"

#include <string>
#include <vector>

// The e-mail completions under the login screen's account field: one row of
// 40 points per completion. Picking one posts
// "PostTextFieldStringNotification" with the completion text (as the
// notification's "text" entry). It is its own data source and delegate:
// call attach() once it is owned by a shared pointer.
class LoginTableView : public UITableView, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr const char* pickedNotification = "PostTextFieldStringNotification";

    explicit LoginTableView(const CGRect& frame);
    void attach();

    // The portal's domain, the common mail hosts, the group's domain.
    const std::vector<std::string>& emalArray();
    std::vector<std::string>& tabviewData() { return m_tabviewData; }

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 40; }
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::vector<std::string> m_emalArray;
    std::vector<std::string> m_tabviewData;
};
