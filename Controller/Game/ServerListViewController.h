#pragma once

#include "Controller/Game/ScheduleListViewController.h"

// The schedule of server openings: "今日开服" and "已经开服".
class ServerListViewController : public ScheduleListViewController {
public:
    ServerListViewController();
};
