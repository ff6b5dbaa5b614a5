#pragma once

#include <optional>
#include <string>

// What the tab bar tells the trade tab's web page: the address to load, the
// "url" of the server's trade-tab setting, given when the tabs are built and
// rebuilt (nothing without that setting).
class TradeTabScreen {
public:
    virtual ~TradeTabScreen() = default;

    virtual void setActivityURL(const std::optional<std::string>& address) = 0;
};
