/*
 * Turns fixed option lists and loosely typed server values into groups of one-entry dictionaries
 * for the filters. Entries of the wrong type are skipped one by one, so a bad entry doesn't cost
 * the rest of its group.
 */
#include "Controller/Game/GameFilterOptions.h"

#include <cctype>
#include <cmath>
#include <optional>

namespace {

Value option(const char* title, long code)
{
    return Value::dictionary({ { title, code } });
}

// Accepts digits only: "12" passes, while "-2", "1.5" and " 3" fail. Empty text needs its own
// check, as the loop would let it through.
bool isWholeNumberText(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        // The cast is needed because isdigit is undefined for negative values, which bytes of
        // non-ASCII text can be where char is signed.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// The category's code when it is a whole number above 0.
std::optional<long> categoryCode(const Value& id)
{
    if (id.isInteger() || id.isDouble()) {
        // A double counts when it has no fraction: 3.0 gives 3, but 2.5 and 0 give nothing.
        double number = id.doubleValue();
        if (number >= 1 && std::floor(number) == number)
            return id.longValue();
        return std::nullopt;
    }
    if (id.isString() && isWholeNumberText(id.asString()) && id.longValue() > 0)
        return id.longValue();
    return std::nullopt;
}

} // namespace

Array GameFilterOptions::mobileGroups(const Value& categories)
{
    // The codes are not positions: "全部评分" comes first but has code 6.
    Array scores { option("全部评分", 6), option("90+", 1), option("80+", 2), option("70+", 3), option("60+", 4), option("<60", 5) };
    // The code -2 can't clash with a category, whose code is at least 1.
    Array kinds { option("全部类型", -2) };
    if (categories.isArray()) {
        for (const Value& category : categories.asArray()) {
            const Value& title = category["title"];
            auto code = categoryCode(category["id"]);
            if (title.isString() && code)
                kinds.push_back(Value::dictionary({ { title.asString(), *code } }));
        }
    }
    Array modes { option("不限", 4), option("单机", 1), option("网游", 3) };
    Array sorts { option("新游推荐", 1), option("下载最多", 2), option("评论最多", 3), option("最新上架", 4) };
    return Array { Value(std::move(scores)), Value(std::move(kinds)), Value(std::move(modes)), Value(std::move(sorts)) };
}

Array GameFilterOptions::pcGroups(const Value& choiceArrays)
{
    Array groups;
    if (!choiceArrays.isArray())
        return groups;
    for (const Value& choices : choiceArrays.asArray()) {
        Array group;
        if (choices.isArray()) {
            for (const Value& choice : choices.asArray()) {
                const Value& name = choice["name"];
                const Value& key = choice["key"];
                // The key keeps its type, number or text, and is not checked for range as category
                // codes are.
                if (name.isString() && (key.isNumber() || key.isString()))
                    group.push_back(Value::dictionary({ { name.asString(), key } }));
            }
        }
        // Dropping an empty group moves the later ones up, so a group's position may differ from
        // that of its choice array.
        if (!group.empty())
            groups.push_back(Value(std::move(group)));
    }
    return groups;
}
