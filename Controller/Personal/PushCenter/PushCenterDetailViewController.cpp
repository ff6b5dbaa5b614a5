/*
 * Shows one message text in a scrollable, read-only text view and reports the page's start and end
 * as it appears and disappears. The text is handed over through setMessageDetail before the view
 * loads.
 */
#include "Controller/Personal/PushCenter/PushCenterDetailViewController.h"

#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/Utility.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextView.h"
#include "shell/Analytics/DataReporter.h"

void PushCenterDetailViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    setLeftBarButtonItem(*navigationItem(), Utility::navigationBackItemWithTarget_Selector(whileAlive(&PushCenterDetailViewController::navigationBackItemPressed)));
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("消息详情"));
    CGSize screen = UIScreen::mainScreen().bounds().size;
    // Sized from the screen with a margin of 10 on each side: a 375 by 667 screen gives 355 by
    // 647.
    auto text = std::make_shared<UITextView>(CGRectMake(10, 10, screen.width - 20, screen.height - 20));
    text->setFont(UIFont::systemFontOfSize(16));
    text->setEditable(false);
    // The text is read once here, so a later setMessageDetail does not change what is displayed.
    text->setText(m_messageDetail);
    view()->addSubview(text);
}

void PushCenterDetailViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void PushCenterDetailViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}
