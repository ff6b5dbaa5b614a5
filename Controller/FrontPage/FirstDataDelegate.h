#pragma once

// What the front page's data manager tells its screen, on the main thread.
class FirstDataDelegate {
public:
    virtual ~FirstDataDelegate() = default;

    // The lists changed: rebuild the rows and reload.
    virtual void updateDataSourceToReloadTableView() { }
    // The strategy red dot of the entry icons changed.
    virtual void updateEnterIconWithRedPoint() { }
    // A loading cycle ended: `failed` after a failure, otherwise after an
    // answer.
    virtual void dataRequestFinished(bool /*failed*/) { }
    // The push centre's activity messages arrived.
    virtual void updateMessageIconWithRedPoint() { }
};
