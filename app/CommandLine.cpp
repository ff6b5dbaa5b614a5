/*
 * Turns the argument list into option fields in one pass from left to right. parse() stops at the
 * first mistake and leaves fields set by earlier arguments as they are, so its answer must be
 * checked before they are used. A repeated option with a value overwrites the earlier one. The
 * names in usage() and those compared in parse() are separate lists, to be changed together.
 */
#include "app/CommandLine.h"

#include <string_view>

const char* CommandLine::usage()
{
    return "usage: orvik [options]\n"
           "  --snapshot FILE  no window: start up, wait until the screen settles and\n"
           "                   write it to FILE as a PNG (750 x 1334 pixels)\n"
           "  --home DIR       keep the app's files (documents, caches, settings) in DIR\n"
           "  --zoom 1|2       window pixels per point (default 1: a 375 x 667 window)\n"
           "  --open URL       open an address of the app's scheme (app.orvik://...)\n"
           "                   as the system would hand it to the app\n"
           "  --portal URL     send every service request to this base address\n"
           "  --inspect        with the window: answer \"views\" on standard input with\n"
           "                   a listing of what is on screen, ended by \"end\"\n"
           "  --version        print the version\n"
           "  --help           print this help\n"
           "Without --snapshot, orvik opens its window and needs a display.\n";
}

bool CommandLine::parse(int argc, const char* const* argv, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        if (option == "--help") {
            help = true;
            continue;
        }
        if (option == "--version") {
            version = true;
            continue;
        }
        if (option == "--inspect") {
            inspect = true;
            continue;
        }
        bool takesValue = option == "--snapshot" || option == "--home" || option == "--zoom" || option == "--open" || option == "--portal";
        if (!takesValue) {
            error = "unknown option " + std::string(option);
            return false;
        }
        // An empty value counts as missing, so an empty string field still means the option was
        // not given.
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
            error = std::string(option) + " needs a value";
            return false;
        }
        // Steps over the value so that the loop does not read it as an option: for "--zoom 2" at i
        // = 1, i becomes 2 here and the loop goes on at 3.
        std::string value = argv[++i];
        if (option == "--snapshot") {
            snapshotPath = value;
        } else if (option == "--home") {
            homeDirectory = value;
        } else if (option == "--open") {
            openURL = value;
        } else if (option == "--portal") {
            portalURL = value;
        } else if (value == "1" || value == "2") {
            // Only --zoom gets this far. The whole text is compared, so "2x" or "01" ends in the
            // error below.
            zoom = value == "1" ? 1 : 2;
        } else {
            error = "--zoom takes 1 or 2, not " + value;
            return false;
        }
    }
    return true;
}
