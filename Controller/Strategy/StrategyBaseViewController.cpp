#include "Controller/Strategy/StrategyBaseViewController.h"

#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/Utility.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"

StrategyBaseViewController::StrategyBaseViewController(std::string nibName)
    : BaseUIViewController(std::move(nibName))
{
}

void StrategyBaseViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    std::string title = !m_titleString.empty() ? m_titleString : m_strategyDetail ? m_strategyDetail->name : "";
    if (!m_titleString.empty() || m_strategyDetail)
        navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(title));
}

void StrategyBaseViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    navigationItem()->setLeftBarButtonItem(
        Utility::navigationBackItemWithTarget_Selector(whileAlive(&StrategyBaseViewController::navigationBackItemPressed)));
}

void StrategyBaseViewController::navigationBackItemPressed()
{
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
