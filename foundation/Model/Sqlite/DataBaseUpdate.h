#pragma once

#include "foundation/Model/Sqlite/DBUpdateHelper.h"

#include <string>

// The app's version steps of the shared database "subscribedatabase" and the
// search-suggestion database "hotWords", all working in the Caches folder.
class DataBaseUpdate : public DBUpdateHelper {
public:
    DataBaseUpdate();

    // The shared runner, made as a DataBaseUpdate when this is the first ask.
    static std::shared_ptr<DBUpdateHelper> sharedDBUpdateHelper();

    // The update block the app installs with DBConnection::setSharedDBUpdate:
    // brings a database from its old version to `currentVersion`.
    static void installSharedUpdate(const std::string& currentVersion);

    // Copy the bundle's 1.0.0 files.
    void subscribedatabase_1_0_0();
    void hotWords_1_0_0();
    // Carries the first older "subscribedatabase*.sqlite" over to the 1.0.1
    // name, or copies the bundle's 1.0.1 file when there is none.
    void subscribedatabase_1_0_1();
    // Replaces every "hotWords*.sqlite" with the bundle's 1.0.1 file.
    void hotWords_1_0_1();
};
