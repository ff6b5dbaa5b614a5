#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A compiled regular expression (PCRE2, Perl syntax) over UTF-8 text.
// Patterns and subjects are UTF-8 and "." or a class matches one whole
// character; \w, \d and \s know Unicode. Offsets are byte offsets into the
// subject. A subject that is not valid UTF-8 only matches where it is valid.
//
// Matching is bounded: a pattern that backtracks without end on its subject
// (such as (a+)+b) stops at a step and memory limit and answers "no match",
// so it neither hangs nor exhausts the stack. An immutable object:
// copies share the compiled pattern and any thread may use it.
class RegularExpression {
public:
    // Compile options, combined with "|".
    enum Option : unsigned {
        CaseInsensitive = 1u << 0,
        // "^" and "$" also match at line breaks.
        Multiline = 1u << 1,
        // "." also matches line breaks.
        DotAll = 1u << 2,
    };

    struct Group {
        static constexpr size_t notFound = std::string::npos;

        // notFound when the group took no part in the match.
        size_t offset = notFound;
        size_t length = 0;
        std::string text;

        bool matched() const { return offset != notFound; }
        size_t end() const { return offset + length; }
    };

    struct Match {
        // Group 0 is the whole match, then one per capture group of the pattern.
        std::vector<Group> groups;

        // An unmatched group for a number the pattern does not have.
        const Group& operator[](size_t index) const;
        const Group& whole() const { return (*this)[0]; }
    };

    // Nullopt for an invalid pattern; the compiler's message, with the
    // offset where it stopped, goes to error when given.
    static std::optional<RegularExpression> compile(std::string_view pattern, unsigned options = 0, std::string* error = nullptr);

    size_t captureGroupCount() const;

    // The first match that starts at or after startOffset.
    std::optional<Match> firstMatch(std::string_view subject, size_t startOffset = 0) const;
    // Every match, left to right, not overlapping. After an empty match the
    // search goes on one character further, so "a*" on "baa" gives "" at 0,
    // "aa" at 1 and "" at 3.
    std::vector<Match> matches(std::string_view subject) const;
    // Whether the subject contains a match.
    bool isMatch(std::string_view subject) const;
    // Whether the whole subject is one match.
    bool isFullMatch(std::string_view subject) const;

    // Every match replaced by the template: "$0" stands for the whole match,
    // "$1" to "$9" for a capture group (further digits are taken while the
    // group number exists, so "$12" is group 12 only when there are twelve),
    // "\" makes the next character literal ("\$" is a dollar sign). A group
    // that took no part, or one the pattern lacks, gives empty text.
    std::string replace(std::string_view subject, std::string_view templateText) const;
    // The pieces between the non-empty matches, empty pieces included; a
    // subject without match is one piece.
    std::vector<std::string> split(std::string_view subject) const;

private:
    struct Compiled;

    explicit RegularExpression(std::shared_ptr<const Compiled> compiled);
    std::optional<Match> search(std::string_view subject, size_t startOffset, uint32_t matchOptions) const;
    std::string expandTemplate(const Match& match, std::string_view templateText) const;

    std::shared_ptr<const Compiled> m_compiled;
};
