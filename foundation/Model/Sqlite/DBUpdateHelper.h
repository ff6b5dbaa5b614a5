#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

// Runs the version steps of a database file. A version "a.b.c" has the
// number a*1000000 + b*1000 + c; the step of a database for a version is
// named "<base>_<a>_<b>_<c>" ("subscribedatabase_1_0_1"). Subclasses add
// their steps by name; a version without a step is skipped. Everything runs
// on the calling thread.
class DBUpdateHelper {
public:
    using Step = std::function<void()>;

    DBUpdateHelper() = default;
    virtual ~DBUpdateHelper() = default;
    DBUpdateHelper(const DBUpdateHelper&) = delete;
    DBUpdateHelper& operator=(const DBUpdateHelper&) = delete;

    // The one runner of the process, made on first use.
    static std::shared_ptr<DBUpdateHelper> sharedDBUpdateHelper();

    // An empty old version counts as "1.0.0". Equal versions run the step of
    // that version; an old version above the new one runs nothing; otherwise
    // every step above the old version up to the new one runs, in order.
    // Versions that are not three numbers run nothing.
    void updateFile_FromVersion_ToVersion(const std::string& baseName, const std::string& oldVersion,
        const std::string& newVersion);

    // -1 (logged) for a string that is not three parts; a part that is no
    // number counts as 0.
    static long convertVersionString(const std::string& version);
    // "1_2_3" for 1002003.
    static std::string methodNameForVersion(long version);
    static std::string stepName(const std::string& baseName, long version);

    bool hasStep(const std::string& name) const { return m_steps.contains(name); }

protected:
    // The shared runner, made by `create` when no runner exists yet.
    static std::shared_ptr<DBUpdateHelper> sharedInstance(const std::function<std::shared_ptr<DBUpdateHelper>()>& create);

    void addStep(std::string name, Step step);

private:
    void runStep(const std::string& baseName, long version);

    std::unordered_map<std::string, Step> m_steps;
};
