#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <optional>
#include <string>

// One user action for the push server's operation log: what it concerns
// (itemType), what was done (operatorType), when, and on which gift, game
// or anchor. Written out, every field is a text.
class OperationLog : public ModelBase {
public:
    // itemType
    static constexpr int32_t itemVideo = 1;
    static constexpr int32_t itemNews = 3;
    static constexpr int32_t itemAnchor = 9;
    static constexpr int32_t itemGift = 13;
    static constexpr int32_t itemGame = 24;
    // operatorType
    static constexpr int32_t operatorDownload = 1;
    static constexpr int32_t operatorSubscribe = 5;
    static constexpr int32_t operatorUnsubscribe = 6;
    static constexpr int32_t operatorGiftClaimedAtRateOne = 14;
    static constexpr int32_t operatorGiftClaimed = 15;
    static constexpr int32_t operatorOpenedFromSearch = 17;

    // Stamped with the moment of creation; the texts start empty.
    OperationLog();

    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    void setValueForProperty_Value(const ModelProperty& property, const Value& value) override;

    // "0" stands for no game or service and is kept as "".
    std::string gameCode() const { return m_gameCode.value_or(""); }
    void setGameCode(const std::string& code);
    std::string serviceId() const { return m_serviceId.value_or(""); }
    void setServiceId(const std::string& serviceId);

    // A gift's game type as the server's platform code: 2 gives "1", 1 gives
    // "2", anything else "".
    void convertPlatformForGift(int64_t gameType);
    // Reports a game download to the shared reporter.
    static void reportGameDownloadWithGamename_withGamecode(const std::string& name, const std::string& code);

    // Milliseconds since 1970 as a whole number.
    static std::string currentMilliseconds();

    int32_t itemType = 0;
    int32_t operatorType = 0;
    std::optional<std::string> operatorDate;
    std::optional<std::string> otherWay = std::string();
    std::optional<std::string> keyWord = std::string();
    std::optional<std::string> keyWord2 = std::string();
    std::optional<std::string> eventName = std::string();
    std::optional<std::string> gamePlatForm = std::string();
    std::optional<std::string> serviceName;

private:
    std::optional<std::string> m_serviceId = std::string();
    std::optional<std::string> m_gameCode = std::string();
};
