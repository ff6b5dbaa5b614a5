/*
 * Declares the settings screen, which is its own table's delegate and data source. PushSwitch ties
 * a button, its stored setting and its reports together by tag. The title arrays decide how many
 * rows a section has, and the handlers of buttons and alerts work on the state those rows show.
 */
#pragma once

#include "platform/services/ShareService.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UIButton;
class UITableView;

// The settings of the my area ("功能设置"): share-account binding, the
// mobile-network warning, autoplay and game association switches, clearing
// the caches, one switch per push type (changed only once the push service
// has set or deleted its tag) and the three information pages.
class SettingViewController : public BaseUIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr const char* kPageName = "个人中心/应用设置";
    // Tells alertAnswered which question was answered, so the three alert tags must differ.
    static constexpr long kClearCacheAlertTag = 1000;
    static constexpr long kSinaUnbindAlertTag = 1003;
    static constexpr long kQQZoneUnbindAlertTag = 1004;
    // Button tags live in one view tree with the switch tags 103 to 109 and 111; viewWithTag needs
    // them to be distinct.
    static constexpr long kSinaButtonTag = 101;
    static constexpr long kQQZoneButtonTag = 112;

    // One push switch: its button tag, push tag, stored value and reports.
    struct PushSwitch {
        long buttonTag;
        const char* pushTag;
        // Plain pointers to the Config functions that read and write this switch's value.
        bool (*isOn)();
        void (*setOn)(bool);
        // Reported when the switch has gone off; onReport when it has gone on.
        const char* offReport;
        const char* onReport;
    };
    static const std::vector<PushSwitch>& pushSwitches();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void backToMyView();

    // Zero or less gives "0" without a unit, and 1 to 1024 bytes give "1 KB".
    static std::string stringWithSize(int64_t bytes);

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 50; }
    CGFloat tableView_heightForHeaderInSection(UITableView&, long) override { return 15; }
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void networkNotifyButtonPressed(UIButton& button);
    void autoPlayButtonPressed(UIButton& button);
    void gameRecommendButtonPressed(UIButton& button);
    void pushSwitchButtonPressed(UIButton& button);
    void sinaAuthMethod();
    void authQQzoneMethod();

    const std::vector<std::string>& sectionOneArray() const { return m_sectionOneArray; }
    const std::vector<std::string>& sectionTwoArray() const { return m_sectionTwoArray; }
    const std::shared_ptr<UITableView>& setTableView() const { return m_setTableView; }

private:
    void sectionArray();
    static void updateSwitch(bool on, UIButton& button);
    void alert_withTag(const std::string& message, long tag);
    void alertAnswered(long tag, long buttonIndex);
    std::shared_ptr<UIButton> switchButton(long tag, bool on, void (SettingViewController::*action)(UIButton&));
    std::shared_ptr<UITableViewCell> shareCell();
    std::shared_ptr<UITableViewCell> makeCell(const std::string& title);
    long clearCacheRow() const;
    void showBinding();
    void bindAccount(ShareType type);

    std::vector<std::string> m_sectionOneArray;
    std::vector<std::string> m_sectionTwoArray;
    std::vector<std::string> m_sectionThrArray;
    // Null until the sharing row is first built, and replaced whenever it is built again.
    std::shared_ptr<UIButton> m_sinaButton;
    std::shared_ptr<UIButton> m_qqzoneButton;
    std::shared_ptr<UITableView> m_setTableView;
    // Read from Config once in viewDidLoad, so a later change there does not alter the rows of an
    // open screen.
    bool m_enableGame = false;
};
