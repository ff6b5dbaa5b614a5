/*
 * Opens the search screen through a maker installed from elsewhere, and builds the search box that
 * other screens show as a way in. The box runs only the action it is given; it does not call
 * open() itself, so the caller has to connect the two.
 */
#include "Controller/Game/GameSearchScreen.h"

#include "Protocol/Search/SearchHotKeyRequest.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "shell/Analytics/DataReporter.h"

namespace {

// A function-local static is created on first use, so a maker can be installed at any point of
// start-up.
GameSearchScreen::Maker& searchScreenMaker()
{
    static GameSearchScreen::Maker installed;
    return installed;
}

} // namespace

void GameSearchScreen::setMaker(Maker newMaker)
{
    searchScreenMaker() = std::move(newMaker);
}

void GameSearchScreen::open(UIViewController& opener, const std::string& pageName)
{
    open(opener, pageName, kGameHotType);
}

void GameSearchScreen::open(UIViewController& opener, const std::string& pageName, long hotType)
{
    // The tap is reported before the checks, so it counts even when no screen opens.
    DataReporter::trackEventTapGoToSearchWithPageName(pageName);
    if (!searchScreenMaker())
        return;
    auto* navigation = opener.navigationController();
    if (auto screen = searchScreenMaker()(hotType); screen && navigation)
        navigation->pushViewController_animated(screen, true);
}

std::shared_ptr<UIView> GameSearchScreen::searchBox(CGFloat width, CGPoint labelCenter, const IconOrigin& iconOrigin, std::function<void()> action)
{
    auto container = std::make_shared<UIView>(CGRectMake(0, 0, width, 29));
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(container->bounds());
    auto background = UIImage::imageNamed("game_home_search_bk");
    // The same image is set for all three states, so the box does not change its picture while
    // pressed.
    for (unsigned state : { UIControlStateNormal, UIControlStateHighlighted, UIControlStateSelected })
        button->setImage_forState(background, state);
    button->addTarget_action_forControlEvents(container.get(), [action = std::move(action)](UIControl&) {
        if (action)
            action();
    }, UIControlEventTouchUpInside);
    container->addSubview(button);

    UIFont font = UIFont::systemFontOfSize(14);
    auto label = std::make_shared<UILabel>();
    label->setText(SearchHotKeyRequest::getHeadSearchHotword());
    label->setFont(font);
    label->setTextColor(UIColor::colorWithWhite_alpha(186 / 255.0, 1));
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(NSTextAlignment::Left);
    CGFloat textWidth = sizeWithFont_constrainedToSize(label->text(), font, CGSizeMake(width, 20)).width;
    // Only the size of this frame lasts, because setting the centre moves the label: a text 60
    // wide gives a label 70 wide, and a centre at x 100 puts its left edge at 65.
    label->setFrame(CGRectMake(80, 5, textWidth + 10, 20));
    label->setCenter(labelCenter);
    container->addSubview(label);

    auto icon = std::make_shared<UIImageView>(UIImage::imageNamed("HeadSearchIcon"));
    // Asked only after the label is centred, so the caller's function sees the final frame.
    CGPoint origin = iconOrigin(textWidth, label->frame());
    icon->setFrame(CGRectMake(origin.x, origin.y, 13, 13));
    container->addSubview(icon);
    return container;
}
