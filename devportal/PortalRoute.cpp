/*
 * Reads a route from its JSON entry, decides whether a request fits it, and shapes the reply.
 * Reading stops at the first bad part and reports it through `error`, so a route is either
 * complete or absent. Matching collects path captures, the check of known ids looks in them first
 * and may add one, and the body is then filled from them. The narrowing methods instead parse a
 * finished reply, keep the entries a request asked for and write it out again.
 */
#include "devportal/PortalRoute.h"

#include "devportal/PortalPictures.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TextUtil.h"

#include <algorithm>

namespace {

// Empty parts are dropped, so "/a//b/" and "a/b" both give "a" and "b". The parts are views into
// `path` and are valid only as long as its text lives.
std::vector<std::string_view> segments(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        auto end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

// "{liveMedia}" stands for the folder of the live segments made at build
// time.
std::string pathOf(const std::string& directory, const std::string& name)
{
    constexpr std::string_view liveMedia = "{liveMedia}";
    // The placeholder is tried first, then an absolute path is taken as it is, and anything else
    // is looked up under `directory`.
    if (name.starts_with(liveMedia))
        return PortalLivePlaylist::mediaDirectory() + name.substr(liveMedia.size());
    return name.starts_with('/') ? name : directory + "/" + name;
}

std::vector<std::string> stringList(const Value& value)
{
    std::vector<std::string> list;
    for (const auto& item : value.asArray())
        list.push_back(item.stringValue());
    return list;
}

// The sources have a fixed precedence: "picture", then "bodyFile", then "body". A later one is not
// even looked at when an earlier one is present.
bool readBody(PortalRoute& route, const Value& entry, const std::string& fixturesDirectory, std::string& error)
{
    if (entry.contains("picture")) {
        auto picture = PortalPictures::fromValue(entry["picture"], error);
        if (!picture)
            return false;
        route.body.assign(picture->begin(), picture->end());
        // An explicit content type was already read by the caller and must not be overwritten by
        // the picture's own.
        if (!entry.contains("contentType"))
            route.contentType = PortalPictures::contentTypeOf(entry["picture"]);
        return true;
    }
    if (entry.contains("bodyFile")) {
        auto path = pathOf(fixturesDirectory, entry["bodyFile"].stringValue());
        auto text = FileSystem::readTextFile(path);
        if (!text) {
            error = "cannot read body file " + path;
            return false;
        }
        route.body = std::move(*text);
        return true;
    }
    const auto& body = entry["body"];
    // A string is sent as plain text, without JSON quotes. No body leaves the route's body
    // untouched, and any other value is written as JSON.
    if (body.isString()) {
        route.body = body.asString();
        return true;
    }
    if (body.isNull())
        return true;
    auto text = JSON::write(body, true);
    if (!text) {
        error = "the body cannot be written as JSON";
        return false;
    }
    route.body = std::move(*text);
    return true;
}

}

// `defaults` supplies the path prefix and the header and signature requirements; everything else
// comes from the entry alone.
std::optional<PortalRoute> PortalRoute::fromValue(const Value& entry, const Value& defaults, const std::string& fixturesDirectory, std::string& error)
{
    if (!entry.isDictionary() || !entry["path"].isString()) {
        error = "a route is an object with a \"path\"";
        return std::nullopt;
    }
    PortalRoute route;
    route.name = entry["name"].stringValue();
    // Upper case here lets matches() compare methods exactly.
    if (entry.contains("method"))
        route.method = TextUtil::toUpperASCII(entry["method"].stringValue());
    // The slash is added after joining, so prefix "api" and path "/x" give "/api/x".
    route.pathPattern = defaults["prefix"].stringValue() + entry["path"].asString();
    if (!route.pathPattern.starts_with('/'))
        route.pathPattern.insert(0, "/");
    for (const auto& [name, value] : entry["query"].asDictionary())
        route.query.emplace_back(name, value.stringValue());
    // Body fields keep their JSON values for comparison, whereas query values are turned into
    // text, the only form a query has.
    for (const auto& [name, value] : entry["bodyFields"].asDictionary())
        route.bodyFields.emplace_back(name, value);
    if (const auto& known = entry["knownIds"]; known.isDictionary()) {
        route.knownIdName = known["name"].stringValue();
        // Ids are compared as text later, so a number such as 42 is stored as "42".
        for (const auto& id : known["values"].asArray())
            route.knownIds.push_back(id.isString() ? id.asString() : std::to_string(id.longValue()));
        // An empty name would make knowsIdOf accept everything, and an empty list would make it
        // refuse everything, so both are errors.
        if (route.knownIdName.empty() || route.knownIds.empty()) {
            error = "route " + route.name + ": knownIds needs a name and values";
            return std::nullopt;
        }
    }
    if (entry.contains("status"))
        route.status = entry["status"].intValue();
    for (const auto& [name, value] : entry["headers"].asDictionary()) {
        // A list sends the header once per value (several cookies).
        if (value.isArray()) {
            for (const auto& each : value.asArray())
                route.headers.emplace_back(name, each.stringValue());
        } else {
            route.headers.emplace_back(name, value.stringValue());
        }
    }
    if (entry.contains("contentType"))
        route.contentType = entry["contentType"].stringValue();
    if (entry.contains("directory"))
        route.directory = pathOf(fixturesDirectory, entry["directory"].stringValue());
    route.artwork = entry["artwork"].boolValue();
    // Two forms are accepted: an object that gives both the name and the place of the entries, or
    // a plain string that gives the name only.
    if (const auto& byIds = entry["answerByIds"]; byIds.isDictionary()) {
        route.answerByIds = byIds["name"].stringValue();
        route.answerByIdsIn = byIds["in"].stringValue();
        if (route.answerByIds.empty() || route.answerByIdsIn.empty()) {
            error = "route " + route.name + ": answerByIds needs a name and where the entries are (\"in\")";
            return std::nullopt;
        }
    } else {
        route.answerByIds = byIds.stringValue();
    }
    // "count" is optional: it is the path of a member that should hold the number of entries kept.
    if (const auto& byField = entry["answerByBodyField"]; byField.isDictionary()) {
        route.answerByBodyField = byField["name"].stringValue();
        route.answerByBodyFieldIn = byField["in"].stringValue();
        route.answerByBodyFieldCount = byField["count"].stringValue();
        if (route.answerByBodyField.empty() || route.answerByBodyFieldIn.empty()) {
            error = "route " + route.name + ": answerByBodyField needs a name and where the entries are (\"in\")";
            return std::nullopt;
        }
    }
    if (entry.contains("livePlaylist")) {
        route.livePlaylist = PortalLivePlaylist::fromValue(entry["livePlaylist"], error);
        if (!route.livePlaylist)
            return std::nullopt;
        if (!entry.contains("contentType"))
            route.contentType = "application/vnd.apple.mpegurl";
    }
    // An entry's own requirement replaces the default as a whole; the two are not merged. An empty
    // list therefore lifts the default headers, and a non-object such as false lifts the default
    // signature.
    const auto& required = entry.contains("requireHeaders") ? entry["requireHeaders"] : defaults["requireHeaders"];
    route.requiredHeaders = stringList(required);
    const auto& signature = entry.contains("requireSignature") ? entry["requireSignature"] : defaults["requireSignature"];
    if (signature.isDictionary()) {
        route.requiredSignature = PortalSignatureCheck::fromValue(signature, error);
        if (!route.requiredSignature)
            return std::nullopt;
    }
    // This check and the two after it have no default: a route has them only when its own entry
    // asks for them.
    if (entry["requireOrderSign"].isDictionary()) {
        route.requiredOrderSign = PortalOrderSignCheck::fromValue(entry["requireOrderSign"], error);
        if (!route.requiredOrderSign)
            return std::nullopt;
    }
    if (entry["requireScrambledBody"].isDictionary()) {
        route.requiredScrambledBody = PortalScrambledBodyCheck::fromValue(entry["requireScrambledBody"], error);
        if (!route.requiredScrambledBody)
            return std::nullopt;
    }
    // Each member adds one check, and a single bad rule rejects the route.
    for (const auto& [field, rule] : entry["requireForm"].asDictionary()) {
        auto check = PortalFormCheck::fromValue(field, rule, error);
        if (!check)
            return std::nullopt;
        route.requiredForm.push_back(std::move(*check));
    }
    if (entry.contains("fault")) {
        auto fault = PortalFault::fromValue(entry["fault"], error);
        if (!fault)
            return std::nullopt;
        route.fault = *fault;
    }
    if (route.status < 100 || route.status > 599) {
        error = "status out of range";
        return std::nullopt;
    }
    // The body comes last, so that no picture is encoded and no file read for an entry that is
    // refused for another reason.
    if (!readBody(route, entry, fixturesDirectory, error))
        return std::nullopt;
    return route;
}

// Compares segment by segment: "/show/{id}" against "/show/7" captures id = "7". Literal segments
// must be equal, including case.
bool PortalRoute::matches(std::string_view requestMethod, std::string_view path, const QueryItems& queryItems, Captures& captures) const
{
    // HEAD is answered by the GET route, as servers do.
    if (method != "*" && method != requestMethod && !(method == "GET" && requestMethod == "HEAD"))
        return false;
    auto pattern = segments(pathPattern);
    auto actual = segments(path);
    // Old captures are cleared here, so this has to run before knowsIdOf. After a false result the
    // map may still hold captures from the segments that fitted.
    captures.clear();
    for (size_t index = 0; index < pattern.size(); ++index) {
        auto part = pattern[index];
        // The length test leaves "{}" as a literal segment, since it has no name.
        bool placeholder = part.size() > 2 && part.front() == '{' && part.back() == '}';
        if (placeholder && part.ends_with("*}")) {
            // A "{name*}" placeholder needs at least one segment to take and must be the last part
            // of the pattern.
            if (index >= actual.size() || index + 1 != pattern.size())
                return false;
            // The rest is joined again from its segments, so "/files/{rest*}" against
            // "/files/a//b" captures "a/b", without the doubled slash.
            std::string rest;
            for (size_t tail = index; tail < actual.size(); ++tail)
                rest += (rest.empty() ? "" : "/") + std::string(actual[tail]);
            // Three characters are cut from the name, the braces and the star: "{rest*}" has 7,
            // which leaves the 4 of "rest".
            captures[std::string(part.substr(1, part.size() - 3))] = rest;
            return queryMatches(queryItems);
        }
        if (index >= actual.size())
            return false;
        if (placeholder)
            captures[std::string(part.substr(1, part.size() - 2))] = std::string(actual[index]);
        else if (part != actual[index])
            return false;
    }
    // The loop only walks the pattern; comparing the sizes refuses a request path that goes on
    // beyond it.
    return pattern.size() == actual.size() && queryMatches(queryItems);
}

// Looks for the id in the path captures, then in the query, then in the body, and the first place
// that has it decides. A route without known ids accepts every request, while a request without an
// id fails on a route that has them.
bool PortalRoute::knowsIdOf(const RecordedRequest& request, Captures& captures) const
{
    if (knownIdName.empty())
        return true;
    std::optional<std::string> id;
    if (auto captured = captures.find(knownIdName); captured != captures.end())
        id = captured->second;
    for (const auto& [name, value] : request.queryItems) {
        // Testing `id` first keeps the captured value, or the first of several query items with
        // the same name.
        if (!id && name == knownIdName)
            id = value;
    }
    if (!id)
        id = request.bodyField(knownIdName);
    if (!id || std::find(knownIds.begin(), knownIds.end(), *id) == knownIds.end())
        return false;
    // emplace leaves an existing capture alone, so this only adds an id found in the query or
    // body, which makes it available to the reply's "{{name}}" marks.
    captures.emplace(knownIdName, *id);
    return true;
}

// Every wanted field must be in the body with an equal value; further fields are ignored. A body
// that is not a JSON object fails as soon as one field is wanted.
bool PortalRoute::bodyMatches(std::string_view body) const
{
    if (bodyFields.empty())
        return true;
    Value fields = JSON::parseOrNull(body);
    return std::all_of(bodyFields.begin(), bodyFields.end(), [&](const auto& wanted) {
        const Value* value = fields.isDictionary() ? fields.asDictionary().find(wanted.first) : nullptr;
        return value && *value == wanted.second;
    });
}

// A wanted value of "*" asks only that the name is present. When a name is repeated, one fitting
// item is enough, and items the route does not name are ignored.
bool PortalRoute::queryMatches(const QueryItems& queryItems) const
{
    return std::all_of(query.begin(), query.end(), [&](const auto& wanted) {
        return std::any_of(queryItems.begin(), queryItems.end(), [&](const auto& item) {
            return item.first == wanted.first && (wanted.second == "*" || item.second == wanted.second);
        });
    });
}

std::string PortalRoute::bodyWithCaptures(const Captures& captures) const
{
    return withCaptures(body, captures);
}

// A capture "id" of "7" turns "{{id}}" into "7" wherever it stands. Marks without a capture of
// that name stay in the text.
std::string PortalRoute::withCaptures(std::string text, const Captures& captures)
{
    for (const auto& [name, value] : captures)
        text = TextUtil::replaceOccurrences(text, "{{" + name + "}}", value);
    return text;
}

namespace {

// The entries of `collection` named by `ids`: an object's members, or an
// array's one-member objects, in the order asked.
Value entriesOf(const Value& collection, const std::vector<std::string>& ids)
{
    // The outer loop runs over the ids, which is what puts the result in the order asked. Ids that
    // are not found are left out without an error, and an id asked twice is picked twice.
    if (collection.isArray()) {
        Value picked = Value::array();
        for (const auto& id : ids) {
            for (const auto& entry : collection.asArray()) {
                if (entry.isDictionary() && entry.size() == 1 && entry.contains(id))
                    picked.append(entry);
            }
        }
        return picked;
    }
    // A collection that is neither an array nor an object ends up here too and gives an empty
    // object.
    Value picked = Value::dictionary();
    for (const auto& id : ids) {
        if (const Value* entry = collection.isDictionary() ? collection.asDictionary().find(id) : nullptr)
            picked.set(id, *entry);
    }
    return picked;
}

// `value` with the member at `path` ("data/list") made anew from the one
// there.
Value changedAt(const Value& value, std::string_view path, const std::function<Value(const Value&)>& change)
{
    // Without a slash the whole path is the last name and `change` is applied. For "data/list" the
    // "data" member is rebuilt by a call with "list" and put into the copy, so its other members
    // survive.
    auto slash = path.find('/');
    std::string name(path.substr(0, slash));
    Value copy = value;
    copy.set(name, slash == std::string_view::npos ? change(value[name]) : changedAt(value[name], path.substr(slash + 1), change));
    return copy;
}

// `value` with the collection at `path` narrowed to `ids`.
Value narrowedAt(const Value& value, std::string_view path, const std::vector<std::string>& ids)
{
    return changedAt(value, path, [&](const Value& collection) { return entriesOf(collection, ids); });
}

// A field's value, or each value of an array, as text.
std::vector<std::string> textsOf(const Value& value)
{
    std::vector<std::string> texts;
    // A single value is wrapped so that one loop serves both cases. Values other than strings are
    // written as JSON, which makes the number 7 and the string "7" compare as equal.
    for (const auto& each : value.isArray() ? value.asArray() : Array { value })
        texts.push_back(each.isString() ? each.stringValue() : JSON::write(each).value_or(""));
    return texts;
}

}

// With ids "3,1" the entries 3 and 1 remain, in that order. The ids are split at bare commas, so a
// blank after one becomes part of the next id.
std::string PortalRoute::narrowedToIds(std::string_view reply, std::string_view ids) const
{
    auto asked = TextUtil::componentsSeparatedByString(ids, ",");
    return JSON::write(narrowedAt(JSON::parseOrNull(reply), answerByIdsIn, asked)).value_or("{}");
}

std::string PortalRoute::narrowedToBodyField(std::string_view reply, std::string_view requestBody) const
{
    auto asked = textsOf(JSON::parseOrNull(requestBody)[answerByBodyField]);
    // Filled inside the callback but declared outside, because its size is needed again for the
    // count.
    Value kept = Value::array();
    Value narrowed = changedAt(JSON::parseOrNull(reply), answerByBodyFieldIn, [&](const Value& entries) {
        for (const auto& entry : entries.isArray() ? entries.asArray() : Array {}) {
            auto texts = textsOf(entry[answerByBodyField]);
            // Only an entry whose field holds exactly one value can be kept; an array of two is
            // dropped even if both were asked for. Kept entries stay in the reply's order, not in
            // the order asked.
            if (texts.size() == 1 && std::find(asked.begin(), asked.end(), texts.front()) != asked.end())
                kept.append(entry);
        }
        return kept;
    });
    // This must follow the narrowing, which fills `kept`. The count then tells the entries that
    // remain: if two of five are kept, the member becomes 2.
    if (!answerByBodyFieldCount.empty())
        narrowed = changedAt(narrowed, answerByBodyFieldCount, [&](const Value&) { return Value(kept.size()); });
    return JSON::write(narrowed).value_or("{}");
}
