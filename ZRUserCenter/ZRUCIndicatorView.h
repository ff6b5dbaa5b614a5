#pragma once

#include <string>

class UIView;

// The user centre's short message box: a success or error icon and one
// text in a box over the whole window, gone after three seconds or on a
// tap. A tap on the box removes the box alone; the clear area around it
// then takes the next tap (or goes at the three-second mark). Each call
// builds its own views; nothing is kept. Main thread.
class ZRUCIndicatorView {
public:
    static constexpr double displaySeconds = 3.0;

    // Type 1 success icon, 0 error icon, any other none.
    static void showWithType_message(long type, const std::string& message);
    static void actionTouchBlank(UIView& sender);
};
