#pragma once

#include "Controller/Personal/Setting/InformationPageViewController.h"

#include <string>

// The business cooperation page ("商务合作").
class BusinessViewController : public InformationPageViewController {
public:
    BusinessViewController();
};
