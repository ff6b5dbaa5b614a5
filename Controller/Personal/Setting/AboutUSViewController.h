#pragma once

#include "Controller/Personal/Setting/InformationPageViewController.h"

#include <string>

// About us ("关于我们"): the app's version where the text has "version****",
// nothing where it has "channel****".
class AboutUSViewController : public InformationPageViewController {
public:
    AboutUSViewController();
    static std::string filledAboutText(std::string html, const std::string& shortVersion);

protected:
    std::string filledIn(std::string html) const override;
};
