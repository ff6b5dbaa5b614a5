#pragma once

#include "foundation/UIDataButton.h"

#include <memory>
#include <string>
#include <vector>

// A button that shows one of several states, each with an image name and a
// title (either list may be the shorter one).
class UIMultibleStateButton : public UIDataButton {
public:
    using UIDataButton::UIDataButton;

    // A new button whatever type is asked.
    static std::shared_ptr<UIMultibleStateButton> buttonWithType(UIButtonType type);

    void setImageAryWithImages(std::vector<std::string> imageNames) { m_imgAry = std::move(imageNames); }
    void setTitleAryWithTitles(std::vector<std::string> titles) { m_titleAry = std::move(titles); }
    // Shows state `index`: its image and title where the lists have one. An
    // index beyond both lists (or negative) changes nothing.
    void setButtonState(long index);
    long getCurrentStateIndex() const { return m_currentStateIndex; }
    long currentStateIndex() const { return m_currentStateIndex; }

private:
    std::vector<std::string> m_imgAry;
    std::vector<std::string> m_titleAry;
    long m_currentStateIndex = 0;
};
