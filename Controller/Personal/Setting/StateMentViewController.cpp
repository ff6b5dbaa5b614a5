/*
 * Shows the disclaimer through the shared information page, which gets three strings.
 */
#include "Controller/Personal/Setting/StateMentViewController.h"

StateMentViewController::StateMentViewController()
    : InformationPageViewController({ "免责声明", "应用设置/免责声明", "disclaimer(1)" })
{
}
