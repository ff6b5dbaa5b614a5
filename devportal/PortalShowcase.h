#pragma once

#include <string>
#include <vector>

class DevPortal;

// The content a person sees when the program runs against the stand-in:
// a front page of forty news over two pages with ads among them, thirty
// mobile games each with its detail, gifts and pictures, twenty gifts in
// every state, twenty picture groups, twelve videos that play, comments with
// replies and a message centre. Every item is made here from a few lists of
// words, so the replies stay consistent (a game listed has its detail; an
// article's id selects its own page) without large fixture files.
//
// It answers in place of the fixture routes of the same names, keeping
// their checks, so the fixture files stay what the tests hold on to. What
// depends on the request is answered per request: searches by their
// keyword, a game category and a news column by their pages, live rooms by
// their live-site id, gifts, a gift box, an account, a nickname,
// subscriptions, followed anchors and feedback replies for the user who
// asks; an id the content does not hold gets the service's "not found".
// Its dates are counted from when the stand-in started.
class PortalShowcase {
public:
    struct Game {
        long id = 0;
        std::string name;
        std::string category;
        long size = 0;
        long downloads = 0;
        // Out of 100; shown out of 10.
        int score = 0;
    };

    static const std::vector<Game>& games();
    // The ids of the front page's news, the picture groups, the videos and
    // the gifts, in list order.
    static std::vector<long> newsIds();
    static std::vector<long> pictureGroupIds();
    static std::vector<long> videoIds();
    static std::vector<long> giftIds();

    // A drawn picture of the stand-in: "{{portal}}/art/<kind>/<w>x<h>/<title>.<ext>".
    static std::string artwork(const std::string& kind, int width, int height, const std::string& title, const std::string& extension = "jpg");

    // Adds every reply to `portal`, whose fixtures are loaded; the names of
    // fixture routes it could not find, when the fixtures change.
    static std::vector<std::string> install(DevPortal& portal);
};
