/*
 * Wraps PCRE2 for searching, replacing and splitting UTF-8 text. compile() builds the pattern
 * once, with its match limits, into a Compiled object that copies share. Every search goes through
 * search(), which makes its own match data per call and copies the results into a Match. matches()
 * repeats it along the subject, and replace() and split() assemble their output from the list it
 * returns.
 */
#include "platform/foundation/RegularExpression.h"

// Must come before the include: it makes the plain pcre2_ names stand for the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace {

// Steps of the matcher per start position: far beyond what a sound pattern
// needs on a page of text, and reached within a fraction of a second by one
// that backtracks without end.
constexpr uint32_t matchLimit = 10'000'000;
// Backtracking memory of one match, in KiB. The interpreter keeps its
// frames on the heap, so this and not the thread's stack bounds deep matches.
constexpr uint32_t heapLimitKiB = 64 * 1024;

struct MatchDataFree {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

PCRE2_SPTR codeUnits(std::string_view text)
{
    // An empty view may have no storage; PCRE2 wants a pointer all the same.
    return reinterpret_cast<PCRE2_SPTR>(text.data() ? text.data() : "");
}

std::string errorMessage(int code)
{
    PCRE2_UCHAR buffer[256];
    int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    if (length < 0)
        return "error " + std::to_string(code);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

// The offset of the character after the one at offset, in UTF-8.
size_t nextCharacter(std::string_view text, size_t offset)
{
    // Steps over the lead byte, then over continuation bytes (10xxxxxx): from offset 0 of a
    // two-byte character c3 a9 the result is 2. At the end of the text it gives size + 1, which
    // ends the loop in matches().
    ++offset;
    while (offset < text.size() && (static_cast<uint8_t>(text[offset]) & 0xc0) == 0x80)
        ++offset;
    return offset;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Owns both PCRE2 objects, hence no copying. Both free functions accept null, so an object left
// half built by a failed compile() can be destroyed as well.
struct RegularExpression::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    size_t captureCount = 0;

    Compiled() = default;
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
    ~Compiled()
    {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

const RegularExpression::Group& RegularExpression::Match::operator[](size_t index) const
{
    // Static, so the returned reference stays valid for an index out of range.
    static const Group unmatched;
    return index < groups.size() ? groups[index] : unmatched;
}

RegularExpression::RegularExpression(std::shared_ptr<const Compiled> compiled)
    : m_compiled(std::move(compiled))
{
}

std::optional<RegularExpression> RegularExpression::compile(std::string_view pattern, unsigned options, std::string* error)
{
    // \C is refused because it matches a single byte and could split a character; a pattern that
    // uses it fails to compile.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C;
    if (options & CaseInsensitive)
        flags |= PCRE2_CASELESS;
    if (options & Multiline)
        flags |= PCRE2_MULTILINE;
    if (options & DotAll)
        flags |= PCRE2_DOTALL;

    auto compiled = std::make_shared<Compiled>();
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    compiled->code = pcre2_compile(codeUnits(pattern), pattern.size(), flags, &errorCode, &errorOffset, nullptr);
    if (!compiled->code) {
        if (error)
            *error = errorMessage(errorCode) + " at offset " + std::to_string(errorOffset);
        return std::nullopt;
    }
    // Without JIT support the interpreter does the same work, only slower.
    pcre2_jit_compile(compiled->code, PCRE2_JIT_COMPLETE);

    compiled->context = pcre2_match_context_create(nullptr);
    if (!compiled->context) {
        if (error)
            *error = "out of memory";
        return std::nullopt;
    }
    pcre2_set_match_limit(compiled->context, matchLimit);
    pcre2_set_heap_limit(compiled->context, heapLimitKiB);

    // PCRE2 writes a uint32_t here, so the size_t field cannot be passed directly.
    uint32_t captureCount = 0;
    pcre2_pattern_info(compiled->code, PCRE2_INFO_CAPTURECOUNT, &captureCount);
    compiled->captureCount = captureCount;
    return RegularExpression(std::move(compiled));
}

size_t RegularExpression::captureGroupCount() const
{
    return m_compiled->captureCount;
}

std::optional<RegularExpression::Match> RegularExpression::search(std::string_view subject, size_t startOffset, uint32_t matchOptions) const
{
    // An offset equal to the size is allowed, since an empty match can lie at the very end. The
    // subject is passed whole together with the offset, so that lookbehind and "^" see the text
    // before it and group offsets count from the subject's start.
    if (startOffset > subject.size())
        return std::nullopt;
    std::unique_ptr<pcre2_match_data, MatchDataFree> data(pcre2_match_data_create_from_pattern(m_compiled->code, nullptr));
    if (!data)
        return std::nullopt;
    auto run = [&](uint32_t extraOptions) {
        return pcre2_match(m_compiled->code, codeUnits(subject), subject.size(), startOffset,
            matchOptions | extraOptions, data.get(), m_compiled->context);
    };
    int result = run(0);
    // The JIT stack is small and fixed; the interpreter's frames grow on the heap.
    if (result == PCRE2_ERROR_JIT_STACKLIMIT)
        result = run(PCRE2_NO_JIT);
    // No match, or a limit reached: either way there is no match to report.
    if (result < 0)
        return std::nullopt;

    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    size_t pairs = pcre2_get_ovector_count(data.get());
    Match match;
    // Sized by the pattern, not by the match, so each capture group has an entry. For (a)|(b) on
    // "b", group 1 is unset and keeps its notFound offset, while group 2 gets offset 0 and length
    // 1.
    match.groups.resize(m_compiled->captureCount + 1);
    for (size_t index = 0; index < match.groups.size() && index < pairs; ++index) {
        PCRE2_SIZE start = ovector[2 * index];
        PCRE2_SIZE end = ovector[2 * index + 1];
        if (start == PCRE2_UNSET || end < start)
            continue;
        Group& group = match.groups[index];
        group.offset = start;
        group.length = end - start;
        group.text = std::string(subject.substr(start, group.length));
    }
    return match;
}

std::optional<RegularExpression::Match> RegularExpression::firstMatch(std::string_view subject, size_t startOffset) const
{
    return search(subject, startOffset, 0);
}

std::vector<RegularExpression::Match> RegularExpression::matches(std::string_view subject) const
{
    std::vector<Match> found;
    size_t offset = 0;
    while (offset <= subject.size()) {
        auto match = search(subject, offset, 0);
        if (!match)
            break;
        const Group& whole = match->whole();
        // Read before the move below, because whole refers into match. For "x*" on one two-byte
        // character, the empty match at 0 moves the offset to 2, the empty match there moves it to
        // 3, and 3 > 2 ends the loop.
        offset = whole.length > 0 ? whole.end() : nextCharacter(subject, whole.offset);
        found.push_back(std::move(*match));
    }
    return found;
}

bool RegularExpression::isMatch(std::string_view subject) const
{
    return search(subject, 0, 0).has_value();
}

bool RegularExpression::isFullMatch(std::string_view subject) const
{
    // Anchoring inside the matcher makes it try other alternatives: a|ab on "ab" first finds "a",
    // which does not reach the end, and goes on to "ab". Comparing the length of an ordinary first
    // match would miss that.
    return search(subject, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED).has_value();
}

std::string RegularExpression::expandTemplate(const Match& match, std::string_view text) const
{
    std::string expanded;
    for (size_t index = 0; index < text.size(); ++index) {
        char c = text[index];
        if (c == '\\' && index + 1 < text.size()) {
            expanded.push_back(text[++index]);
            continue;
        }
        // A "$" without a digit after it stays as it is, and so does a lone backslash at the end
        // of the template.
        if (c != '$' || index + 1 >= text.size() || !isDigit(text[index + 1])) {
            expanded.push_back(c);
            continue;
        }
        size_t group = static_cast<size_t>(text[++index] - '0');
        while (index + 1 < text.size() && isDigit(text[index + 1])) {
            // With three groups, "$12" starts as 1; 12 > 3 stops the loop, so group 1 is inserted
            // and "2" follows as plain text. The check also keeps the number from growing without
            // bound on a long run of digits. The first digit is taken unchecked, as match[]
            // answers a missing group with empty text.
            size_t longer = group * 10 + static_cast<size_t>(text[index + 1] - '0');
            if (longer > m_compiled->captureCount)
                break;
            group = longer;
            ++index;
        }
        expanded += match[group].text;
    }
    return expanded;
}

std::string RegularExpression::replace(std::string_view subject, std::string_view templateText) const
{
    std::string result;
    size_t copied = 0;
    for (const Match& match : matches(subject)) {
        const Group& whole = match.whole();
        result.append(subject.substr(copied, whole.offset - copied));
        result += expandTemplate(match, templateText);
        // Text between matches is copied from here on: replacing "-" by "+" in "a-b" appends "a"
        // and "+", sets this to 2, and the tail "b" follows after the loop.
        copied = whole.end();
    }
    result.append(subject.substr(copied));
    return result;
}

std::vector<std::string> RegularExpression::split(std::string_view subject) const
{
    std::vector<std::string> pieces;
    size_t pieceStart = 0;
    for (const Match& match : matches(subject)) {
        const Group& whole = match.whole();
        // An empty match leaves pieceStart alone, so ",*" splits "a,b" into "a" and "b" and not at
        // every character.
        if (whole.length == 0)
            continue;
        pieces.emplace_back(subject.substr(pieceStart, whole.offset - pieceStart));
        pieceStart = whole.end();
    }
    // Added even when empty, so the result has at least one piece: "," on ",a," gives "", "a" and
    // "".
    pieces.emplace_back(subject.substr(pieceStart));
    return pieces;
}
