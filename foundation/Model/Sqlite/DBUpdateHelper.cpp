/*
 * Runs registered update steps in version order when a database moves between versions. addStep
 * files a step under a name such as "base_1_2_3". Versions are packed into single numbers to be
 * counted through, and runStep looks up the name for each.
 */
#include "foundation/Model/Sqlite/DBUpdateHelper.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"

#include <mutex>
#include <vector>

namespace {

// 1.2.3 packs to 1002003, so the last two parts must stay below 1000: 1.0.1000 would equal 1.1.0.
constexpr long major = 1000000;
constexpr long minor = 1000;

} // namespace

std::shared_ptr<DBUpdateHelper> DBUpdateHelper::sharedInstance(const std::function<std::shared_ptr<DBUpdateHelper>()>& create)
{
    static std::once_flag once;
    static std::shared_ptr<DBUpdateHelper> shared;
    // Only the first call's create runs, so a subclass must come before any call of
    // sharedDBUpdateHelper.
    std::call_once(once, [&] { shared = create(); });
    return shared;
}

std::shared_ptr<DBUpdateHelper> DBUpdateHelper::sharedDBUpdateHelper()
{
    return sharedInstance([] { return std::make_shared<DBUpdateHelper>(); });
}

void DBUpdateHelper::updateFile_FromVersion_ToVersion(const std::string& baseName, const std::string& oldVersion,
    const std::string& newVersion)
{
    long from = convertVersionString(oldVersion.empty() ? "1.0.0" : oldVersion);
    long to = convertVersionString(newVersion);
    if (from < 0 || to < 0)
        return;
    if (from == to) {
        runStep(baseName, from);
        return;
    }
    // The old version's own step is left out: 1.0.0 to 1.0.2 runs 1_0_1 and 1_0_2. If the old
    // version is the higher one, nothing runs.
    for (long version = from + 1; version <= to; ++version)
        runStep(baseName, version);
}

long DBUpdateHelper::convertVersionString(const std::string& version)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot = version.find('.'); dot != std::string::npos; dot = version.find('.', start)) {
        parts.push_back(version.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(version.substr(start));
    if (parts.size() != 3) {
        Log::error("the version string is error! ({})", version);
        return -1;
    }
    return Value(parts[0]).longValue() * major + Value(parts[1]).longValue() * minor + Value(parts[2]).longValue();
}

std::string DBUpdateHelper::methodNameForVersion(long version)
{
    // 1002003 gives a = 1, b = 1002 - 1000 = 2 and c = 3.
    long a = version / major;
    long b = version / minor - a * minor;
    long c = version % minor;
    return std::to_string(a) + "_" + std::to_string(b) + "_" + std::to_string(c);
}

std::string DBUpdateHelper::stepName(const std::string& baseName, long version)
{
    return baseName + "_" + methodNameForVersion(version);
}

void DBUpdateHelper::addStep(std::string name, Step step)
{
    m_steps[std::move(name)] = std::move(step);
}

void DBUpdateHelper::runStep(const std::string& baseName, long version)
{
    auto step = m_steps.find(stepName(baseName, version));
    // A version without a step is passed over silently.
    if (step != m_steps.end())
        step->second();
}
