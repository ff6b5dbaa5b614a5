#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/UIImage.h"

#include <memory>
#include <string>
#include <vector>

class PullTableView;

// What a pull table asks its owner; every method optional, and the table
// asks respondsToSelector before each call. The one-argument and the plain
// forms of tipIcon and tipMessage answer to "tipIcon:" / "tipIcon" and
// "tipMessage:" / "tipMessage", the platform's selectors, which tell the
// overloads apart.
class PullTableViewDelegate : public virtual NSObjectProtocol {
public:
    // A refresh starts (let go past the top, the state page tapped, or
    // startRefreshing on an empty table or one without header).
    virtual void pullTableViewDidTriggerRefresh(PullTableView&) { }
    virtual void pullTableViewDidTriggerLoadMore(PullTableView&) { }
    // Asked on every reloadData; no titles hide the index strip.
    virtual std::vector<std::string> sectionIndexTitlesForPullTableView(PullTableView&) { return {}; }
    // Whether the state page of an empty table takes taps.
    virtual bool tapPageToRefreshWhenTableIsEmpty() { return false; }
    // The picture of the empty or failed page; nullptr for none.
    virtual std::shared_ptr<UIImage> tipIcon(PullTableView&) { return nullptr; }
    virtual std::shared_ptr<UIImage> tipIcon() { return nullptr; }
    virtual std::string tipMessage(PullTableView&) { return {}; }
    virtual std::string tipMessage() { return {}; }
};
