/*
 * Checks that the search control of the game and front page screens leads to the search screen,
 * with the hot words that suit the place it was tapped from. Screens are reached either by pushing
 * a fresh controller or by selecting the tab that holds them. In both cases tapSearch works on
 * whatever screen is on top, taps its control and reads the kind of hot words from the screen that
 * is on top afterwards. Loops over several screens go back to the root between cases, because the
 * search screen would otherwise still be the top screen when the next case begins.
 */
#include "GameScreenTest.h"

#include "Controller/FrontPage/FirstHomeViewController.h"
#include "Controller/Game/DailyPromotionListViewController.h"
#include "Controller/Game/GameClassifyTopViewController.h"
#include "Controller/Game/GameClassifyViewController.h"
#include "Controller/Game/GameEssentialViewController.h"
#include "Controller/Game/GameGradeViewController.h"
#include "Controller/Game/GameHomeViewController.h"
#include "Controller/Game/GameTopViewController.h"
#include "Controller/Game/QGBeFunViewController.h"
#include "Controller/Game/QGRankViewController.h"
#include "Controller/Game/ServerTestViewController.h"
#include "Controller/Search/SearchViewController.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/Config.h"
#include "shell/TabBarViewController.h"

namespace {

// The search control of the bar now shown: its right button, or the
// search field that stands as its title.
std::shared_ptr<UIView> searchControl(UIViewController& top)
{
    auto& item = *top.navigationItem();
    // An item without a custom view offers nothing to tap here and is passed over. With no usable
    // item the title view is the answer, which may be null, so callers must check it.
    for (const auto& right : item.rightBarButtonItems()) {
        if (right && right->customView())
            return right->customView();
    }
    return item.titleView();
}

} // namespace

class SearchEntriesTest : public GameScreenTest {
protected:
    // Shows the tab whose screen is of class T; false when no tab has one.
    template<typename T>
    bool showTab()
    {
        // The cast looks at the controllers the tab bar holds directly and accepts subclasses of
        // T; the first match wins.
        auto tabs = app->tabBarViewController();
        const auto& screens = tabs->viewControllers();
        for (size_t i = 0; i < screens.size(); ++i) {
            if (dynamic_cast<T*>(screens[i].get())) {
                tabs->setSelectedIndex(i);
                layOut();
                return true;
            }
        }
        return false;
    }

    // Taps the shown screen's search control and answers the hot type of
    // the search screen it opened (0 for none).
    SearchType tapSearch()
    {
        layOut();
        auto control = searchControl(*topScreen());
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the null control is handled by the return below.
        EXPECT_TRUE(control);
        if (!control || !driver.tap(control))
            return SearchTypes::None;
        layOut();
        // If the tap opened some other screen the cast gives null, and the resulting None fails
        // the caller's comparison.
        auto* search = dynamic_cast<SearchViewController*>(topScreen());
        return search ? search->hotType() : SearchTypes::None;
    }

    void backToRoot()
    {
        navigation().popToRootViewControllerAnimated(false);
        layOut();
    }
};

TEST_F(SearchEntriesTest, EverySearchButtonOpensTheSearchScreen)
{
    struct Case {
        const char* name;
        // A factory instead of a finished screen, so that a controller is built only when its turn
        // comes, after the one before has been popped.
        std::function<std::shared_ptr<UIViewController>()> make;
    };
    const Case pushed[] = {
        { "must-play", [] { return std::make_shared<QGBeFunViewController>(); } },
        { "categories", [] { return std::make_shared<GameClassifyViewController>(); } },
        { "one category", [] { return std::make_shared<GameClassifyTopViewController>(7, Array {}, 0); } },
        { "schedules", [] { return std::make_shared<ServerTestViewController>(); } },
        { "rank pages", [] { return std::make_shared<GameTopViewController>(); } },
        { "rank list", [] { return std::make_shared<QGRankViewController>(); } },
        { "daily promotions", [] { return std::make_shared<DailyPromotionListViewController>(); } },
        { "must-have", [] { return std::make_shared<GameEssentialViewController>(); } },
        { "new-game grades", [] { return std::make_shared<GameGradeViewController>(); } },
    };
    for (const auto& c : pushed) {
        // Names the case in failures raised inside tapSearch too, where the screen could not be
        // told from the failing line.
        SCOPED_TRACE(c.name);
        push(c.make());
        EXPECT_EQ(tapSearch(), SearchTypes::Game);
        backToRoot();
    }

    // The front page's button opens video hot words unless other content
    // is switched on.
    for (bool qita : { false, true }) {
        SCOPED_TRACE(qita ? "front page, qita" : "front page");
        // Set before the tab is shown and tapped: false must give Video, true must give Game.
        Config::setEnableQita(qita);
        ASSERT_TRUE(showTab<FirstHomeViewController>());
        EXPECT_EQ(tapSearch(), qita ? SearchTypes::Game : SearchTypes::Video);
        backToRoot();
    }
}

TEST_F(SearchEntriesTest, TheGameTabsSearchFieldsOpenTheSearchScreen)
{
    ASSERT_TRUE(showTab<GameHomeViewController>());
    EXPECT_EQ(tapSearch(), SearchTypes::Game);
}
