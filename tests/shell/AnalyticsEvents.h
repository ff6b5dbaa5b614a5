#pragma once

#include <string>
#include <vector>

// What the group analytics library has recorded and not sent: "define
// <name>" for plain events, "<module id> <content as compact JSON>" for
// module events, in order.
std::vector<std::string> analyticsEvents();
