/*
 * Declares the disclaimer page, an information page with only a constructor added.
 */
#pragma once

#include "Controller/Personal/Setting/InformationPageViewController.h"

#include <string>

// The disclaimer ("免责声明").
class StateMentViewController : public InformationPageViewController {
public:
    StateMentViewController();
};
