#pragma once

#include "Controller/Game/ScheduleListViewController.h"

// The schedule of game tests: "今日开测" and "已经开测".
class TestListViewController : public ScheduleListViewController {
public:
    TestListViewController();
};
