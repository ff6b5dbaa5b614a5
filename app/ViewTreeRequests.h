#pragma once

#include <string>

// Answers requests for the screen as text that come on standard input, one
// a line, for a program driving the window (a test, a script):
//   views   the listing of what is on screen (ViewTreeListing), then a line
//           "end"
// Other lines answer "unknown request: LINE" and "end". The answers go to
// standard output, which nothing else writes to (the log goes to standard
// error). Reads on the main loop; stops at the end of the input.
class ViewTreeRequests {
public:
    ViewTreeRequests();
    ~ViewTreeRequests();
    ViewTreeRequests(const ViewTreeRequests&) = delete;
    ViewTreeRequests& operator=(const ViewTreeRequests&) = delete;

    static std::string answer(const std::string& request);

private:
    void readAvailable();

    unsigned m_source { 0 };
    std::string m_pending;
};
