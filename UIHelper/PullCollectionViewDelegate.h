/*
 * Gives the grid's pull delegate a default for each call, so an owner overrides just what it needs
 * and names those methods in respondsToSelector.
 */
#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/UIImage.h"

#include <memory>
#include <string>
#include <vector>

class PullCollectionView;

// A pull collection view's PullTableViewDelegate: the same calls, asked
// with respondsToSelector first, under the collection view's names.
class PullCollectionViewDelegate : public virtual NSObjectProtocol {
public:
    virtual void pullCollectionViewDidTriggerRefresh(PullCollectionView&) { }
    virtual void pullCollectionViewDidTriggerLoadMore(PullCollectionView&) { }
    virtual std::vector<std::string> sectionIndexTitlesForPullCollectionView(PullCollectionView&) { return {}; }
    virtual bool tapPageToRefreshWhenTableIsEmpty() { return false; }
    // The form taking the view is asked first; nullptr from either means no picture, not the
    // default one.
    virtual std::shared_ptr<UIImage> tipIcon(PullCollectionView&) { return nullptr; }
    virtual std::shared_ptr<UIImage> tipIcon() { return nullptr; }
    virtual std::string tipMessage(PullCollectionView&) { return {}; }
    virtual std::string tipMessage() { return {}; }
};
