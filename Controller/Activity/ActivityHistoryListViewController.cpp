/*
 * Gives the inherited list its past-activities settings: ended activities only, a larger page, and
 * unscaled row heights.
 */
#include "Controller/Activity/ActivityHistoryListViewController.h"

const ActivityListViewController::ListSettings& ActivityHistoryListViewController::settings() const
{
    static const ListSettings past { "往期活动", kHistoryPageName, "activity_history_cache_time", "activity_history_cache_list", "往期活动", "100", true,
        false };
    return past;
}
