#pragma once

#include "platform/foundation/TurnWriter.h"
#include "platform/foundation/Value.h"

#include <mutex>
#include <optional>
#include <string>

// The analytics log: the records waiting for upload, oldest first, kept in
// one keyed archive that is rewritten atomically. The records of one turn
// of the main loop are written together on the next turn (a start records
// several; each write costs a sync to disk), and those still pending when
// the process ends are written then (TurnWriter); a process killed within
// the turn loses them. Once written, the file alone holds the records. A
// file that cannot be read is set aside (suffix ".corrupt") and counts as
// no records, so a damaged log never stops recording and stays for
// inspection.
//
// Recording and the send cycle share the one lock of the log. Thread-safe.
class ZRALogFile {
public:
    explicit ZRALogFile(std::string path);

    const std::string& path() const { return m_path; }

    // Writes an empty log when there is no file.
    void createIfMissing();
    Array records();
    // Appends a record that is not empty and that both the file and the
    // upload can hold (no null, no bytes, text in UTF-8); false otherwise,
    // and the file keeps its contents.
    bool append(const Dictionary& record);
    // Takes out one stored record for each sent one, the first stored record
    // equal to it: a later record that happens to equal a sent one stays.
    // Written at once; false when the file could not be written.
    bool removeSent(const Array& sent);

private:
    Array& changedRecordsLocked();
    Array readFileLocked();
    bool write();

    const std::string m_path;
    std::mutex m_lock;
    // The file's records with the changes not written yet; none while the
    // file holds them all.
    std::optional<Array> m_changed;
    TurnWriter m_writer { [this] { return write(); } };
};
