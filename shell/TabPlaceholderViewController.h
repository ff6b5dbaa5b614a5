#pragma once

#include "shell/BaseUIViewController.h"

#include <string>

// The screen of a tab whose feature has not registered its own yet: a white
// page showing the tab's title.
class TabPlaceholderViewController : public BaseUIViewController {
public:
    explicit TabPlaceholderViewController(const std::string& title);

    void viewDidLoad() override;
};
