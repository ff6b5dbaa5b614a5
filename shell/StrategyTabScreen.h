#pragma once

// What the tab bar tells the strategy tab's screen: it is being selected
// because the user came from the my area's subscribed games.
class StrategyTabScreen {
public:
    virtual ~StrategyTabScreen() = default;

    virtual void setIsPersonalSubscribeGameJump(bool jump) = 0;
};
