#pragma once

#include <string>

class UIView;
class UIViewController;

// The screen as text, for a person or a program checking what the app shows
// without looking at pixels: one line per shown window, then per view that
// can be seen (not hidden, not transparent, not clipped away by an
// ancestor), indented by depth, with its class, its frame in window points,
// the controller it belongs to, whether it is opaque (fills its frame with
// a solid background), its accessibility label, and what it shows:
// texts, whether a picture is set, whether it animates (an activity
// indicator, a picture's frames, an animation that runs until removed),
// and whether a scroll view moves (a touch on it then stops it instead of
// tapping what it shows). The first line names the controller on top (the
// one the person works with).
//
//   top NewsViewController "新闻"
//   window level=0 key
//     UIView frame=0,0,375,667 controller=UITabBarController
//       UILabel frame=12,80,200,20 text="头条"
//
// Main thread.
class ViewTreeListing {
public:
    static std::string list();

    // The controller on top of the key window: the last presented one,
    // inside it the selected tab, inside that the top of its navigation.
    static UIViewController* topViewController();
};
