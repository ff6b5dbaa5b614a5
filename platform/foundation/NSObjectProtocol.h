#pragma once

#include <string_view>

// The base of protocols (delegates, data sources) whose callers need to know
// whether an optional method is implemented, as the platform's
// respondsToSelector: tells them.
//
// Optional methods always have default bodies that give the platform's
// "not implemented" behaviour, so callers may simply call them. Only where
// the caller acts differently when a method is missing (a table offers
// swipe-to-delete only to a data source that commits edits; a pull view
// checks its delegate) does it ask respondsToSelector first. An
// implementer answers true for the optional methods it overrides, named by
// their C++ names ("tableView_commitEditingStyle_forRowAtIndexPath"); a
// proxy that forwards to another object answers for that object too.
class NSObjectProtocol {
public:
    virtual ~NSObjectProtocol() = default;

    virtual bool respondsToSelector(std::string_view) const { return false; }
};
