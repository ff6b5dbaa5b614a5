#pragma once

#include "devportal/PortalFault.h"
#include "devportal/PortalFormCheck.h"
#include "devportal/PortalLivePlaylist.h"
#include "devportal/PortalOrderSignCheck.h"
#include "devportal/PortalScrambledBodyCheck.h"
#include "devportal/PortalSignatureCheck.h"
#include "devportal/RecordedRequest.h"
#include "platform/foundation/Value.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One reply of the stand-in, read from a fixture file: which requests it
// answers (method, path pattern, query values) and with what (status,
// headers, body, or a file of a static folder), the headers a real service
// would insist on, and a fault to play.
//
// Path patterns are matched segment by segment: "{name}" takes one segment,
// "{name*}" (last only) takes the rest of the path. A body may hold
// "{{name}}", which is replaced by the value the placeholder took.
struct PortalRoute {
    using Captures = std::map<std::string, std::string>;
    using QueryItems = std::vector<std::pair<std::string, std::string>>;
    using Headers = std::vector<std::pair<std::string, std::string>>;
    // What a responder answers: the body (its "{{name}}" are filled as a
    // fixture body's are) and headers of its own, such as the cookies a
    // service sets for the user who asked, which stand in place of the
    // route's headers of the same names.
    struct Reply {
        // A body alone: the route's own headers go with it.
        Reply(std::string body)
            : body(std::move(body))
        {
        }
        Reply(std::string body, Headers headers)
            : body(std::move(body))
            , headers(std::move(headers))
        {
        }
        std::string body;
        Headers headers;
    };
    // Makes the reply to a request.
    using Responder = std::function<Reply(const RecordedRequest&, const Captures&)>;

    std::string name;
    std::string method = "GET";
    std::string pathPattern;
    // Query names with the value they must have; "*" accepts any value.
    std::vector<std::pair<std::string, std::string>> query;
    // Top-level fields the JSON body must hold with these values.
    std::vector<std::pair<std::string, Value>> bodyFields;
    // The record ids this route holds ("knownIds"): the id is read from the
    // placeholder, query item, JSON body field or form field `knownIdName`;
    // a request for another id passes on to the next route, which answers
    // as the service does for an id it does not know. Empty: any id. The
    // body may name the id asked as "{{knownIdName}}".
    std::string knownIdName;
    std::vector<std::string> knownIds;
    int status = 200;
    Headers headers;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    // Serves the file named by the "{...*}" placeholder from this folder.
    std::string directory;
    // Draws a picture from the placeholders "{kind}", "{size}" and "{file}"
    // ("artwork": true; see PortalArtwork.h).
    bool artwork = false;
    // Answers by the ids asked ("answerByIds": a query name, or {"name",
    // "in"}): the body's collection at the path `answerByIdsIn` ("result",
    // or "data/list") keeps only the entries of that parameter's
    // comma-separated ids, so an id the service does not hold gets nothing.
    // An object keeps its members of those names, an array its one-member
    // objects named so (the mobile-game service's {"<code>": record}).
    std::string answerByIds;
    std::string answerByIdsIn = "result";
    // Answers by a field of the JSON body ("answerByBodyField": {"name",
    // "in", "count"}): the array at the path `in` keeps the entries whose
    // field `name` holds one of the values asked (the body's field, a value
    // or an array of them), and the number at the path `count`, when given,
    // becomes how many are kept.
    std::string answerByBodyField;
    std::string answerByBodyFieldIn;
    std::string answerByBodyFieldCount;
    // Answers a live playlist written from the clock ("livePlaylist").
    std::optional<PortalLivePlaylist> livePlaylist;
    // Answers with a reply made for each request (DevPortal::addResponder).
    Responder responder;
    std::vector<std::string> requiredHeaders;
    // Form fields of the body and how they must decode ("requireForm").
    std::vector<PortalFormCheck> requiredForm;
    // The signed parameters a service insists on ("requireSignature").
    std::optional<PortalSignatureCheck> requiredSignature;
    // The scrambled, signed raw body a service insists on
    // ("requireScrambledBody").
    std::optional<PortalScrambledBodyCheck> requiredScrambledBody;
    // A pay order signed with the partner's key ("requireOrderSign").
    std::optional<PortalOrderSignCheck> requiredOrderSign;
    PortalFault fault;

    // Reads one entry of a fixture file's "routes". `defaults` is the file
    // itself: its "prefix" goes before the path, and its "requireHeaders"
    // and "requireSignature" apply unless the route has its own. Relative "bodyFile" and
    // "directory" names are looked up in `fixturesDirectory`.
    static std::optional<PortalRoute> fromValue(const Value& route, const Value& defaults, const std::string& fixturesDirectory, std::string& error);

    bool matches(std::string_view requestMethod, std::string_view path, const QueryItems& queryItems, Captures& captures) const;
    bool queryMatches(const QueryItems& queryItems) const;
    bool bodyMatches(std::string_view body) const;
    // Whether the route holds the id asked; a held id joins `captures`.
    bool knowsIdOf(const RecordedRequest& request, Captures& captures) const;
    std::string bodyWithCaptures(const Captures& captures) const;
    // `reply` narrowed to the comma-separated `ids` (see answerByIds).
    std::string narrowedToIds(std::string_view reply, std::string_view ids) const;
    // `reply` narrowed to the entries that the JSON `requestBody` asks for
    // (see answerByBodyField).
    std::string narrowedToBodyField(std::string_view reply, std::string_view requestBody) const;
    static std::string withCaptures(std::string text, const Captures& captures);
};
