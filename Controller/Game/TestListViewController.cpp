/*
 * Passes its name, the tests kind and two titles to the base.
 */
#include "Controller/Game/TestListViewController.h"

#include "Controller/Game/ServerListView.h"

TestListViewController::TestListViewController()
    : ScheduleListViewController("TestListViewController", ServerListView::kTests, "今日开测", "已经开测")
{
}
