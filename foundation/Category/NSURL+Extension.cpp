/*
 * Turns a URL's query into a dictionary of undecoded pairs; the single-value lookup builds that
 * dictionary anew on each call.
 */
#include "foundation/Category/NSURL+Extension.h"

#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/TextUtil.h"

Dictionary paramDictionary(const URL& url)
{
    Dictionary pairs;
    if (!url.query())
        return pairs;
    // Compiled once and kept for all later calls. It needs a character on both sides of the "=",
    // so "a=" and "=b" fail.
    static const auto pairPattern = RegularExpression::compile(".=.");
    for (const auto& piece : TextUtil::componentsSeparatedByString(*url.query(), "&")) {
        auto halves = TextUtil::componentsSeparatedByString(piece, "=");
        // "a=b=c" matches the pattern but splits into three parts, so it is skipped.
        if (pairPattern && pairPattern->isMatch(piece) && halves.size() == 2)
            pairs.set(halves[0], Value(halves[1]));
    }
    return pairs;
}

std::optional<std::string> valueForParam(const URL& url, std::string_view name)
{
    auto pairs = paramDictionary(url);
    const Value* value = pairs.find(name);
    if (!value)
        return std::nullopt;
    return value->stringValue();
}
