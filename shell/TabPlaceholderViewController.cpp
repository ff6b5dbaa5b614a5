/*
 * Shows the title given at construction as a grey label in the middle of a white page, built when
 * the view loads.
 */
#include "shell/TabPlaceholderViewController.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

TabPlaceholderViewController::TabPlaceholderViewController(const std::string& title)
{
    setTitle(title);
}

void TabPlaceholderViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    UIView& page = *view();
    page.setBackgroundColor(UIColor::whiteColor());
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, page.bounds().size.width, 40));
    label->setCenter(CGPointMake(page.bounds().size.width / 2, page.bounds().size.height / 2));
    // The flexible margins above and below share any height change, so the label stays vertically
    // centred, and its width follows the page.
    label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    label->setText(title());
    label->setFont(UIFont::systemFontOfSize(20));
    label->setTextColor(UIColor(0.6, 0.6, 0.6, 1));
    label->setTextAlignment(NSTextAlignment::Center);
    page.addSubview(label);
}
