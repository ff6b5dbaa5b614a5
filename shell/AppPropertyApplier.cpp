/*
 * Turns a list of key and text pairs into settings held by Config. applyAppProperties walks the
 * list and hands each property to applyAppProperty, which looks its key up first in a table of
 * setters and then in a short list of menu keys. Apart from the table, which is built once, no
 * state is kept here. Telling the screens is a separate call, postSettingsNotifications, so a
 * caller applies the whole list first and then announces it once.
 */
#include "shell/AppPropertyApplier.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/Value.h"
#include "shell/Config.h"
#include "shell/Model/AppProperty.h"
#include "shell/Model/AppPropertyList.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The server's flags come as texts: some are read as integers, some by the
// platform's text-to-boolean rule ("true" is on for these only).
bool integerFlag(const std::string& value)
{
    // Any non-zero number counts as on, so "2" turns a setting on just as "1" does.
    return Value(value).longValue() != 0;
}

bool booleanFlag(const std::string& value)
{
    return Value(value).boolValue();
}

void applyNewActivity(const std::string& value)
{
    auto stored = Config::newActivityTimestamp();
    // With nothing stored yet, a text of two or more characters counts as new, so a lone "0" does
    // not. Otherwise the two are compared as text, character by character: "1700000500" beats a
    // stored "1700000000", but "99" would also beat "100", so the order matches the numeric one
    // only for numbers of equal length.
    bool hasNew = !stored || stored->empty() ? value.size() > 1 : !value.empty() && value > *stored;
    Config::setHasNewActivity(hasNew);
    // Stored last and in every case, even when the value is empty or older. Applying the same
    // value again therefore clears the has-new flag.
    Config::setNewActivityTimestamp(value);
}

// An empty text leaves the earlier setting as it was, whereas the plain text entries in the table
// pass an empty value on to their setter.
void setIfPresent(void (*setter)(const std::string&), const std::string& value)
{
    if (!value.empty())
        setter(value);
}

struct Setting {
    // A view, not a copy: the keys are string literals, which last for the whole run. A key built
    // at run time would dangle.
    std::string_view key;
    std::function<void(const std::string&)> apply;
};

const std::vector<Setting>& settings()
{
    // Built on the first call and deliberately never freed, so the table stays usable while other
    // static objects are destroyed at exit.
    static const auto* table = new std::vector<Setting> {
        { "apphuodong", applyNewActivity },
        { "liveplayer", [](const std::string& v) { Config::setLivePlayerDecodingType(Value(v).longValue()); } },
        { "qita", [](const std::string& v) { Config::setEnableQita(integerFlag(v)); } },
        { "guanggao", [](const std::string& v) { Config::setEnableAD(integerFlag(v)); } },
        { "guanggao_local", [](const std::string& v) { Config::setLocalAd(booleanFlag(v)); } },
        { "AppDownload", [](const std::string& v) { Config::setEnableAppDownLoad(integerFlag(v)); } },
        { "game", [](const std::string& v) { Config::setEnableGame(integerFlag(v)); } },
        { "libao", [](const std::string& v) { Config::setEnableLibao(integerFlag(v)); } },
        { "page_AD_download", [](const std::string& v) { Config::setEnablePageAdDownload(integerFlag(v)); } },
        { "ShowMobile",
            [](const std::string& v) {
                Config::removeShowMobile("ShowMobile");
                Config::setShowMobile(v);
            } },
        { "PC_game_rank", [](const std::string& v) { Config::setPCGameRankConfig(v); } },
        { "game_page", [](const std::string& v) { Config::setGamePageConfig(v); } },
        { "eight_entry", [](const std::string& v) { Config::setEightEntryData(v); } },
        { "hide_down_btn", [](const std::string& v) { Config::setHiddenDownLoadBtn(booleanFlag(v)); } },
        { "show_download", [](const std::string& v) { Config::setStrategyBestTapCell(booleanFlag(v)); } },
        { "tab_pay", [](const std::string& v) { Config::setTabbar_Pay(v); } },
        { "appScore", [](const std::string& v) { Config::setIsAppScoreHidden(booleanFlag(v)); } },
        { "show", [](const std::string& v) { Config::setTabbar_Show(booleanFlag(v)); } },
        { "my", [](const std::string& v) { Config::setTabbar_My(booleanFlag(v)); } },
        { "strategy", [](const std::string& v) { Config::setTabbar_Strategy(booleanFlag(v)); } },
        { "jiaoyi", [](const std::string& v) { Config::setTabbar_Jiaoyi(booleanFlag(v)); } },
        { "TOP10", [](const std::string& v) { Config::setFirst_Top10(booleanFlag(v)); } },
        { "topline_title", [](const std::string& v) { Config::setFirst_Title(v); } },
        { "kaiji", [](const std::string& v) { Config::setStartAd(booleanFlag(v)); } },
        { "search", [](const std::string& v) { Config::setSearchPageOption(booleanFlag(v)); } },
        { "video_related_title", [](const std::string& v) { Config::setVideoRelatedTitle(v); } },
        { "video_column_no_AD", [](const std::string& v) { setIfPresent(&Config::setHiddenVideoCloumAd, v); } },
        { "video_no_AD", [](const std::string& v) { setIfPresent(&Config::setHiddenVideoAd, v); } },
        { "mainChannel", [](const std::string& v) { Config::setMainChannel(v); } },
    };
    return *table;
}

// "libao" is also in the settings table, so that one property sets both its flag and its menu
// entry.
constexpr std::array<std::string_view, 6> kMenuKeys = { "paihang", "kaifukaice", "libao", "jiongtu", "qidai", "huodong" };

} // namespace

void AppPropertyApplier::applyAppProperties(const AppPropertyList& properties)
{
    for (const auto& element : properties) {
        // The cast gives null for an empty element or one of another type, and such elements are
        // skipped.
        if (auto property = std::dynamic_pointer_cast<AppProperty>(element))
            applyAppProperty(*property);
    }
}

void AppPropertyApplier::applyAppProperty(const AppProperty& property)
{
    for (const auto& setting : settings()) {
        if (setting.key == property.key) {
            setting.apply(property.value);
            // Leaves only this loop; the menu keys below are still checked. A key found in neither
            // place changes nothing.
            break;
        }
    }
    for (std::string_view menuKey : kMenuKeys) {
        if (menuKey == property.key)
            Config::setMenu_Entry_withValue(property.key, property.value);
    }
}

void AppPropertyApplier::postSettingsNotifications(const std::function<void()>& refreshTopScreen)
{
    // Calling an empty std::function would throw, so a caller may pass none.
    if (refreshTopScreen)
        refreshTopScreen();
    auto& center = NSNotificationCenter::defaultCenter();
    center.postNotification(refreshAfterConfigRequestNotification);
    center.postNotification(headPageReloadNotification);
    center.postNotification(configurationItemNotification);
}
