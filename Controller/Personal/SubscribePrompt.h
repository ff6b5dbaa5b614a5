#pragma once

// The alert that confirms a game subscription and tells what its
// notifications will bring. Main thread.
class SubscribePrompt {
public:
    static void showSubscribePrompt();
};
