/*
 * Sets up the shared schedule screen for server openings, passing the list type and two titles.
 */
#include "Controller/Game/ServerListViewController.h"

#include "Controller/Game/ServerListView.h"

ServerListViewController::ServerListViewController()
    : ScheduleListViewController("ServerListViewController", ServerListView::kServerOpenings, "今日开服", "已经开服")
{
}
