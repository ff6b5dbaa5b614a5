#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the video and live screens share: forcing and asking the interface
// orientation, the idle timer, seconds and milliseconds, the definition
// codes of a stream ("1" 标清, "2" 高清, "4" 超清; "2" by default) and
// opening the target of a tapped player ad. Main thread.
class MiscHelper {
public:
    static void enterLandscapeOrietation();
    static void enterPortraitOrietation();
    static bool isNowPortraitOrietationInterface();
    static bool isNowLandscapeOrietationInterface();
    static void setIdleTimerDisabled(bool disabled);

    // Milliseconds, despite the name: seconds x 1000 cut toward zero.
    static int64_t convertToMicroseconds(double seconds);
    static double convertToSeconds(int64_t milliseconds);

    static std::string getVideoDefinitionNameByType(std::string_view code);
    static std::string getVideoTypeByDefinitionName(std::string_view name);
    // The digit before the extension of the address's last path part when
    // it is a definition code, else "2".
    static std::string getDefinitionByVideoUrl(std::string_view url);

    // Redirect types of the player's ads: 1 an app's store page, 2 and 3 a
    // web page (http or https only) in the app's browser, 4 the system
    // browser; any other type opens nothing here.
    static void gotoVudUvAdvertisementWithType_Link_Title_AppName_AndAppIcon(int32_t type, const std::string& link,
        const std::string& title, const std::string& appName, const std::string& appIcon);

    // The ad server's address of a video's start and pause ads, for the
    // player's pre-roll: "main/s" and the Base64 of its parameters.
    static std::string preRollAdAddress();

private:
    static void openAdPage(const std::string& link, const std::string& title);
};
