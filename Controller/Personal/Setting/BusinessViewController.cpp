/*
 * Supplies title, report name and HTML file name to the base page.
 */
#include "Controller/Personal/Setting/BusinessViewController.h"

BusinessViewController::BusinessViewController()
    : InformationPageViewController({ "商务合作", "应用设置/商业合作", "business(1)" })
{
}
