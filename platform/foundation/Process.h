#pragma once

// Ending the process. Background work (disk queries, decoders, transfers)
// may still be running when the program or a test is done; tearing down
// static objects and libraries under it crashes at exit. So the process ends
// without running destructors: everything that must last is written through
// already (archives, databases), except the changes still waiting for the
// main loop's next turn (TurnWriter), which are written here.
class Process {
public:
    // Writes the pending changes of every TurnWriter, flushes standard output and
    // error, runs the leak check of a sanitizer build, and ends the process
    // with `status`.
    [[noreturn]] static void exitImmediately(int status);
};
