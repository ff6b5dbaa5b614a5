/*
 * Builds the table that each favourites page shares and wires the page to it as delegate, data
 * source and pull delegate. A derived page supplies the rows and can adjust the table through
 * configureTable; its marks travel the other way, through reportMarks to the handler set by the
 * screen. The page must be loaded before its table is used.
 */
#include "Controller/Personal/Collect/CollectPageView.h"

#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIImage.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"

void CollectPageView::loadSubviewWithFrame(const CGRect& frame)
{
    setFrame(frame);
    m_dataTableView = std::make_shared<PullTableView>(bounds());
    m_dataTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_dataTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    // shared_from_this throws when no shared_ptr owns the page, so the page must come from
    // make_shared and can't be loaded from a constructor.
    auto self = std::dynamic_pointer_cast<CollectPageView>(shared_from_this());
    m_dataTableView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    m_dataTableView->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    m_dataTableView->setPullDelegate(std::static_pointer_cast<PullTableViewDelegate>(self));
    m_dataTableView->setRefreshViewHidden(true);
    m_dataTableView->setLoadMoreViewHidden(true);
    m_dataTableView->setBackgroundColor(colorWithHexString("#f6f6f6").value_or(UIColor::whiteColor()));
    // Runs after the defaults above, so an override can replace them, and before the table joins
    // the view tree.
    configureTable(*m_dataTableView);
    addSubview(m_dataTableView);
}

bool CollectPageView::isEditing() const
{
    // A page that isn't loaded yet counts as not editing.
    return m_dataTableView && m_dataTableView->isEditing();
}

bool CollectPageView::respondsToSelector(std::string_view selector) const
{
    return selector == "tipIcon:" || selector == "tipMessage:";
}

std::shared_ptr<UIImage> CollectPageView::tipIcon(PullTableView&)
{
    return UIImage::imageNamed("emptyOrFailState");
}

void CollectPageView::reportMarks(const Marks& marks) const
{
    // Calling an empty std::function would throw, so marks are dropped while no handler is set.
    if (m_editHandler)
        m_editHandler(marks);
}

UINavigationController* CollectPageView::appNavigation() const
{
    // The result is a borrowed pointer and is null without an app delegate; callers test it before
    // pushing.
    auto app = AppDelegate::getAppDelegate();
    return app ? app->navigationConroller().get() : nullptr;
}
