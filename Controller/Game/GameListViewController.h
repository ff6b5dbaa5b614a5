#pragma once

#include "UIHelper/LoadingViewDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>

class ClassifySelectView;
class GameSystemView;
class LoadingView;
class PullTableView;
class UIButton;

// The base of the game library's list screens: the list selector bar at
// the top, one pull table below it and a loading view with a retry. It
// loads nothing itself; the mobile and PC list screens fill its table.
class GameListViewController : public BaseUIViewController, public LoadingViewDelegate, public UITableViewDataSource,
                               public UITableViewDelegate, public PullTableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "yxIdentifier";

    GameListViewController();

    void viewDidLoad() override;

    const std::shared_ptr<LoadingView>& loadingView();
    const std::shared_ptr<GameSystemView>& gameSystemView() const { return m_gameSystemView; }
    const std::shared_ptr<PullTableView>& tableView() const { return m_tableView; }
    const Array& gameDataArray() const { return m_gameDataArray; }

    // Folds a shown filter panel of the list: the bar's find-games switch
    // goes off and its arrow turns back.
    void foldFilterPanel(ClassifySelectView& panel);

    // Hooks of the list screens.
    virtual void systemBtnPressed(UIButton&) { }
    virtual void requestData() { }

    void refreshButtonClicked(LoadingView& view) override;
    bool respondsToSelector(std::string_view selector) const override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    Array m_gameDataArray;

private:
    std::shared_ptr<LoadingView> m_loadingView;
    std::shared_ptr<GameSystemView> m_gameSystemView;
    std::shared_ptr<PullTableView> m_tableView;
};
