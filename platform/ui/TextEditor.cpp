/*
 * Edits UTF-8 text through positions counted in UTF-16 units. A position is turned into a byte
 * offset, the work is done on whole code points in the bytes, and the result is counted back into
 * UTF-16 units. The selection is a range plus an anchor, and both are set together so that the
 * moving end can be told from the fixed one. The methods for the delete keys only answer a range;
 * removing it takes a replace(). Marked text stays apart from the text and is merged only into
 * what displayText() returns.
 */
#include "platform/ui/TextEditor.h"

#include "platform/foundation/TextUtil.h"

#include <algorithm>
#include <vector>

namespace {

// Code points that belong to the character before them: combining marks,
// variation selectors, emoji skin tones, and (with what follows) joiners.
bool extendsPrevious(char32_t codePoint)
{
    // The joiner counts as an extension, so it sticks to the character before it. To attach the
    // character after a joiner, callers must look for the joiner themselves. The last range holds
    // the tag characters used in some flag emoji.
    return (codePoint >= 0x0300 && codePoint <= 0x036F) || (codePoint >= 0x20D0 && codePoint <= 0x20FF)
        || (codePoint >= 0xFE00 && codePoint <= 0xFE0F) || (codePoint >= 0x1F3FB && codePoint <= 0x1F3FF) || codePoint == 0x200D
        || (codePoint >= 0xE0020 && codePoint <= 0xE007F);
}

constexpr char32_t kZeroWidthJoiner = 0x200D;

struct CodePoint {
    size_t start;
    char32_t value;
};

// Decodes from the start of the text, so the cost grows with `end`; at 0 the result is empty. A
// sequence that does not decode keeps its place as U+FFFD, which does not extend another
// character.
std::vector<CodePoint> codePointsBefore(std::string_view text, size_t end)
{
    std::vector<CodePoint> points;
    size_t offset = 0;
    while (offset < end) {
        size_t start = offset;
        std::optional<char32_t> value = TextUtil::nextCodePoint(text, offset);
        points.push_back({ start, value.value_or(0xFFFD) });
    }
    return points;
}

}

void TextEditor::setText(std::string text)
{
    m_text = std::move(text);
    m_markedText.clear();
    m_attributedText.reset();
    // Counted after m_text is replaced, because length() reads it.
    unsigned long end = length();
    m_selection = NSMakeRange(end, 0);
    m_anchor = end;
}

void TextEditor::setAttributedText(const std::optional<NSAttributedString>& text)
{
    setText(text ? text->string() : std::string());
    // setText() clears the attributes, so they have to be stored after it.
    m_attributedText = text;
}

NSAttributedString TextEditor::attributedTextOr(const UIFont& font, const UIColor& colour) const
{
    if (m_attributedText)
        return *m_attributedText;
    TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = colour;
    return NSAttributedString(m_text, attributes);
}

unsigned long TextEditor::length() const
{
    return TextUtil::utf16Length(m_text);
}

std::pair<size_t, size_t> TextEditor::byteRange(NSRange range) const
{
    size_t start = TextUtil::byteOffsetOfUTF16Index(m_text, range.location);
    if (range.length == 0)
        return { start, start };
    size_t end = TextUtil::byteOffsetOfUTF16Index(m_text, range.location + range.length);
    // An end inside a surrogate pair rounds down; take the whole character.
    if (end < m_text.size() && TextUtil::utf16Length(std::string_view(m_text).substr(0, end)) < range.location + range.length) {
        // With "a" and one emoji (bytes 1 to 4), the range {1, 1} ends at unit 2, inside the pair.
        // That rounds down to byte 1, whose prefix counts 1 unit, less than 2, so the end steps on
        // to byte 5.
        size_t next = end;
        TextUtil::nextCodePoint(m_text, next);
        end = next;
    }
    return { start, std::max(start, end) };
}

void TextEditor::setSelectedRange(NSRange range)
{
    auto [start, end] = byteRange(range);
    std::string_view text = m_text;
    // Counting back from the widened bytes keeps half a pair out of the selection: {1, 1} over the
    // first half of an emoji becomes {1, 2}.
    m_selection = NSMakeRange(TextUtil::utf16Length(text.substr(0, start)), TextUtil::utf16Length(text.substr(start, end - start)));
    m_anchor = m_selection.location;
}

void TextEditor::setMarkedText(std::string text)
{
    m_markedText = std::move(text);
}

std::optional<unsigned long> TextEditor::characterStartBefore(unsigned long position) const
{
    size_t caret = TextUtil::byteOffsetOfUTF16Index(m_text, position);
    std::vector<CodePoint> points = codePointsBefore(m_text, caret);
    if (points.empty())
        return std::nullopt;
    size_t index = points.size() - 1;
    // Steps back while the code point extends the one before it or follows a joiner. In woman,
    // joiner, girl, the girl follows a joiner and the joiner extends the woman, so all three count
    // as one character. A mark at the very start has nothing to join and stands alone.
    while (index > 0) {
        bool joined = points[index - 1].value == kZeroWidthJoiner;
        if (!extendsPrevious(points[index].value) && !joined)
            break;
        --index;
    }
    return TextUtil::utf16Length(std::string_view(m_text).substr(0, points[index].start));
}

std::optional<unsigned long> TextEditor::characterEndAfter(unsigned long position) const
{
    size_t offset = TextUtil::byteOffsetOfUTF16Index(m_text, position);
    if (offset >= m_text.size())
        return std::nullopt;
    // The first code point is taken whatever it is; after it, the rule of characterStartBefore()
    // runs forwards.
    std::optional<char32_t> previous = TextUtil::nextCodePoint(m_text, offset);
    while (offset < m_text.size()) {
        size_t next = offset;
        std::optional<char32_t> value = TextUtil::nextCodePoint(m_text, next);
        bool joined = previous == kZeroWidthJoiner;
        if (!joined && !extendsPrevious(value.value_or(0xFFFD)))
            break;
        previous = value;
        offset = next;
    }
    return TextUtil::utf16Length(std::string_view(m_text).substr(0, offset));
}

unsigned long TextEditor::lineStartBefore(unsigned long position) const
{
    size_t offset = TextUtil::byteOffsetOfUTF16Index(m_text, position);
    // At offset 0, offset - 1 would wrap round and search the whole text. A caret just after a
    // line break stays put: in "ab\ncd", offset 3 finds the break at 2 and the line starts at 3.
    size_t lineBreak = offset == 0 ? std::string::npos : m_text.rfind('\n', offset - 1);
    size_t start = lineBreak == std::string::npos ? 0 : lineBreak + 1;
    return TextUtil::utf16Length(std::string_view(m_text).substr(0, start));
}

unsigned long TextEditor::lineEndAfter(unsigned long position) const
{
    size_t offset = TextUtil::byteOffsetOfUTF16Index(m_text, position);
    // The search includes the caret's own offset, so a caret right before a line break stays
    // there.
    size_t lineBreak = m_text.find('\n', offset);
    return TextUtil::utf16Length(std::string_view(m_text).substr(0, lineBreak == std::string::npos ? m_text.size() : lineBreak));
}

std::optional<NSRange> TextEditor::rangeForDeleteBackward() const
{
    if (m_selection.length > 0)
        return m_selection;
    std::optional<unsigned long> start = characterStartBefore(m_selection.location);
    if (!start)
        return std::nullopt;
    return NSMakeRange(*start, m_selection.location - *start);
}

std::optional<NSRange> TextEditor::rangeForDeleteForward() const
{
    if (m_selection.length > 0)
        return m_selection;
    std::optional<unsigned long> end = characterEndAfter(m_selection.location);
    if (!end)
        return std::nullopt;
    return NSMakeRange(m_selection.location, *end - m_selection.location);
}

unsigned long TextEditor::activeEnd() const
{
    return m_anchor == m_selection.location ? m_selection.location + m_selection.length : m_selection.location;
}

void TextEditor::selectBetween(unsigned long anchor, unsigned long active)
{
    // The positions are unsigned, so the smaller is taken from the larger. Anchor 5 and active end
    // 2 give the range {2, 3}, from which activeEnd() answers 2 again.
    m_selection = NSMakeRange(std::min(anchor, active), anchor > active ? anchor - active : active - anchor);
    m_anchor = anchor;
}

void TextEditor::moveCaret(TextMotion motion, bool extendSelection)
{
    unsigned long active = activeEnd();
    // Without extending, Back and Forward on the selection {2, 3} go to its edge, 2 or 5, and pass
    // over no character. The line motions still start from the active end.
    bool collapses = !extendSelection && m_selection.length > 0;
    unsigned long moved = active;
    switch (motion) {
    case TextMotion::Back:
        moved = collapses ? m_selection.location : characterStartBefore(active).value_or(active);
        break;
    case TextMotion::Forward:
        moved = collapses ? m_selection.location + m_selection.length : characterEndAfter(active).value_or(active);
        break;
    case TextMotion::LineStart:
        moved = lineStartBefore(active);
        break;
    case TextMotion::LineEnd:
        moved = lineEndAfter(active);
        break;
    }
    selectBetween(extendSelection ? m_anchor : moved, moved);
}

void TextEditor::selectAll()
{
    selectBetween(0, length());
}

std::string TextEditor::selectedText() const
{
    auto [start, end] = byteRange(m_selection);
    return m_text.substr(start, end - start);
}

void TextEditor::replace(NSRange range, const std::string& replacement)
{
    auto [start, end] = byteRange(range);
    m_text.replace(start, end - start, replacement);
    m_markedText.clear();
    m_attributedText.reset();
    // The bytes before `start` are unchanged, so it still holds. Replacing {1, 1} of "abc" by "xy"
    // gives "axyc" with the caret at 3.
    unsigned long caret = TextUtil::utf16Length(std::string_view(m_text).substr(0, start + replacement.size()));
    m_selection = NSMakeRange(caret, 0);
    m_anchor = caret;
}

std::string TextEditor::displayText(size_t* markedStart, size_t* markedEnd) const
{
    auto [start, end] = byteRange(m_selection);
    // Set before the early return: without marked text both offsets are the start of the
    // selection.
    if (markedStart)
        *markedStart = start;
    if (markedEnd)
        *markedEnd = start + m_markedText.size();
    if (m_markedText.empty())
        return m_text;
    std::string shown = m_text;
    shown.replace(start, end - start, m_markedText);
    return shown;
}

size_t TextEditor::caretByteOffset() const
{
    auto [start, end] = byteRange(m_selection);
    return m_markedText.empty() ? end : start + m_markedText.size();
}
