#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/UIImage.h"

#include <memory>
#include <string>
#include <vector>

class PullRefreshTableView;

// What the older pull table asks its owner: PullTableViewDelegate's
// selectors, each asked with respondsToSelector first; its tipIcon
// answers the page's pictures themselves.
class PullRefreshTableViewDelegate : public virtual NSObjectProtocol {
public:
    virtual void pullTableViewDidTriggerRefresh(PullRefreshTableView&) { }
    virtual void pullTableViewDidTriggerLoadMore(PullRefreshTableView&) { }
    virtual std::vector<std::string> sectionIndexTitlesForPullTableView(PullRefreshTableView&) { return {}; }
    virtual bool tapPageToRefreshWhenTableIsEmpty() { return false; }
    // Answered as "tipIcon:"; an empty list gives a page without picture.
    virtual std::vector<std::shared_ptr<UIImage>> tipIcon(PullRefreshTableView&) { return {}; }
    // Answered as "tipMessage:".
    virtual std::string tipMessage(PullRefreshTableView&) { return {}; }
};
