#pragma once

#include "platform/ui/UIImageView.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <string>

// A full-window help picture over the app's main window that fades away
// when tapped. The default constructor builds the view as its interface
// file holds it: the help picture filling the view.
class HelpView : public UIView {
public:
    static constexpr double kCloseDuration = 0.5;

    HelpView();

    // Shows the picture of that name (with the screen's suffix, see
    // imageNamed2) over the first view of the app's main window, which is
    // the bottom one of the application's windows.
    static std::shared_ptr<HelpView> showHelpImage(const std::string& imageName);

    const std::shared_ptr<UIImageView>& helpImageView() const { return m_helpImageView; }

    void close();

private:
    void awakeFromNib();
    void addTapGesture();

    std::shared_ptr<UIImageView> m_helpImageView;
};
