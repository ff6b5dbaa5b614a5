#pragma once

#include "Controller/Activity/ActivityListViewController.h"

// The past activities ("往期活动"): the ended activities, 100 to a page,
// every one of them shown.
class ActivityHistoryListViewController : public ActivityListViewController {
public:
    static constexpr const char* kHistoryPageName = "活动列表页-往期活动";

    const ListSettings& settings() const override;
};
