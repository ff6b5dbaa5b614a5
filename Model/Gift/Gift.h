#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <optional>
#include <string>

// A gift pack of the mobile-game site: what it is, for which game, when its
// codes are issued, whether codes can be grabbed (qiang) or drawn from the
// leftovers (tao), and, once the user holds one, the code. Its JSON keys are
// its member names. Times are seconds since 1970; 0 means not set.
//
// The two derived states decide every claim button of the app:
// giftStatus() for grabbing, giftTaoStatus() for the leftover draw.
class Gift : public ModelBase {
public:
    // giftTag bits.
    static constexpr int64_t tagExclusive = 1;
    static constexpr int64_t tagHot = 2;
    static constexpr int64_t tagBoutique = 4;
    static constexpr int64_t tagPromotion = 8;
    static constexpr int64_t tagHasStrategy = 16;

    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    // Refills this gift in place from one gift dictionary: every one of the
    // 31 keys is written, so a key missing from the dictionary clears what
    // an earlier answer set (a stale code disappears this way). A value
    // that is not a dictionary changes nothing.
    void fillDataWithDictionary(const Value& dictionary);

    // -1 no issue time, 0 not issued yet, 1 grabbing open, 2 ended, 3 the
    // user holds a code, 4 the end lies before the issue.
    int64_t giftStatus() const;
    // -1 no draw period, 0 not open yet, 1 open, 2 ended (or the gift has),
    // 3 the gift ends before the draw would open.
    int64_t giftTaoStatus() const;
    bool canQiang() const { return qiangShow != 0; }
    bool canTao() const { return taoShow != 0; }
    bool holdsCode() const { return !account.empty(); }
    // "yyyy-MM-dd" of endTime; "" when it is not set.
    std::string endDateString() const;

    // Time texts of the gift screens, in the device's time zone.
    static std::optional<std::string> timeStringForGiftDetailView(double time);
    static std::optional<std::string> timeStringForGiftPromptView(double time);
    static std::string timeString(double time);
    static std::string timeStringInTwoLines(double time);
    static std::string timeStringForButton(double time);

    int64_t giftId = 0;
    std::string giftName;
    std::string giftImg;
    int64_t gameCode = 0;
    std::string gameName;
    int64_t operatorId = 0;
    std::string operators;
    double sendTime = 0;
    double startTime = 0;
    double endTime = 0;
    int64_t rate = 0;
    int64_t captcha = 0;
    int64_t giftTag = 0;
    int64_t typeId = 0;
    int64_t osType = 0;
    int64_t terminalType = 0;
    int64_t qiangResidue = 0;
    int64_t qiangStockAll = 0;
    // The gift API's kind: 1 PC game, 2 mobile game (the app's own
    // numbering is the other way round).
    int64_t gameType = 0;
    std::string giftContent;
    std::string useRule;
    int64_t taoStockAll = 0;
    std::string account;
    std::string password;
    std::string iosUrl;
    int64_t qiangShow = 0;
    int64_t taoShow = 0;
    double taoStartTime = 0;
    double taoEndTime = 0;
    int64_t strategyId = 0;
    int64_t subscribeCount = 0;

    // Filled by no JSON key.
    std::string gameLogo;
    std::string gameIntro;
    bool isHasPopGame = false;
    bool isHasPhoneGame = false;
};
