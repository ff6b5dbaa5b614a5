#pragma once

#include <string>

// The owner of a live list.
class LiveTableViewDelegate {
public:
    virtual ~LiveTableViewDelegate() = default;
    // A pull-down happened while the list has no column.
    virtual void columnRefresh() { }
    // After each page, the game name of the list's first room.
    virtual void liveControllerTitleCallBackWith(const std::string&) { }
};
