#pragma once

// Told by the PC-game mark store when a load of marks has ended.
class PCGameHelperDelegate {
public:
    virtual ~PCGameHelperDelegate() = default;
    virtual void requestAllFinishPC() { }
};
