#pragma once

#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Model/ModelBase.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PullTableView;
class UINavigationController;

// One page of the favourites: a list over one local store (videos, news or
// picture groups) with its empty state. In edit mode the page marks
// favourites and hands its marks to the screen.
class CollectPageView : public UIView, public PullTableViewDelegate, public UITableViewDataSource, public UITableViewDelegate {
public:
    using Marks = std::vector<std::shared_ptr<ModelBase>>;
    using EditHandler = std::function<void(const Marks& marks)>;
    static constexpr long kPageTag = 201;

    void loadSubviewWithFrame(const CGRect& frame);
    // Reads the store again and reloads.
    virtual void autoRefreshList() = 0;
    // Whether the store holds no favourite (or can't be read).
    virtual bool storeIsEmpty() const = 0;
    virtual void clearStore() = 0;
    // Forgets the marks (edit mode ended).
    virtual void clearMarks() = 0;

    void setEditHandler(EditHandler handler) { m_editHandler = std::move(handler); }
    const std::shared_ptr<PullTableView>& dataTableView() const { return m_dataTableView; }
    bool isEditing() const;

    bool respondsToSelector(std::string_view selector) const override;
    std::shared_ptr<UIImage> tipIcon(PullTableView&) override;
    std::string tipMessage(PullTableView&) override { return "亲，您还没有收藏过哦~"; }

protected:
    void reportMarks(const Marks& marks) const;
    UINavigationController* appNavigation() const;
    virtual void configureTable(PullTableView&) { }

private:
    std::shared_ptr<PullTableView> m_dataTableView;
    EditHandler m_editHandler;
};
