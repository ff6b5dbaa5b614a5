/*
 * Stores text as UTF-8 with a sorted list of attribute runs in byte offsets. Range edits translate
 * UTF-16 positions to bytes, split the runs at both ends, change the runs between, and join equal
 * neighbours again. That last step keeps the run list in one normal form, which the defaulted
 * equality needs: texts that look alike but were built in different steps would otherwise compare
 * unequal.
 */
#include "platform/ui/NSAttributedString.h"

#include "platform/foundation/TextUtil.h"

#include <algorithm>

void TextAttributes::merge(const TextAttributes& other)
{
    if (other.font)
        font = other.font;
    if (other.foregroundColor)
        foregroundColor = other.foregroundColor;
    if (other.backgroundColor)
        backgroundColor = other.backgroundColor;
    // None and a kern of 0 count as unset here, so merging cannot take an underline or a kern
    // away; setAttributes_range can.
    if (other.underlineStyle != NSUnderlineStyle::None)
        underlineStyle = other.underlineStyle;
    if (other.strikethroughStyle != NSUnderlineStyle::None)
        strikethroughStyle = other.strikethroughStyle;
    if (other.kern != 0)
        kern = other.kern;
    if (other.paragraphStyle)
        paragraphStyle = other.paragraphStyle;
}

NSAttributedString::NSAttributedString(std::string text, TextAttributes attributes)
    : m_text(std::move(text))
{
    // Empty text gets no run, so its attributes are dropped and runs() may be empty.
    if (!m_text.empty())
        m_runs.push_back({ 0, m_text.size(), std::move(attributes) });
}

size_t NSAttributedString::length() const
{
    // Differs from the byte count outside ASCII: "é" in its single-character form is 2 bytes but 1
    // unit.
    return TextUtil::utf16Length(m_text);
}

void NSAttributedString::appendString(const std::string& text, const TextAttributes& attributes)
{
    if (text.empty())
        return;
    size_t start = m_text.size();
    m_text += text;
    m_runs.push_back({ start, m_text.size(), attributes });
    mergeEqualNeighbours();
}

void NSAttributedString::appendAttributedString(const NSAttributedString& other)
{
    size_t offset = m_text.size();
    m_text += other.m_text;
    for (const Run& run : other.m_runs)
        m_runs.push_back({ run.start + offset, run.end + offset, run.attributes });
    mergeEqualNeighbours();
}

// Example: a run 0–10 split at 4 becomes 0–4 and 4–10. An offset already on a boundary changes
// nothing, so no empty run appears.
void NSAttributedString::splitAt(size_t byteOffset)
{
    for (size_t i = 0; i < m_runs.size(); ++i) {
        Run& run = m_runs[i];
        if (byteOffset <= run.start || byteOffset >= run.end)
            continue;
        Run tail { byteOffset, run.end, run.attributes };
        run.end = byteOffset;
        m_runs.insert(m_runs.begin() + static_cast<long>(i) + 1, std::move(tail));
        // At most one run contains the offset, and the insertion has made `run` invalid.
        return;
    }
}

void NSAttributedString::mergeEqualNeighbours()
{
    std::vector<Run> merged;
    for (Run& run : m_runs) {
        if (!merged.empty() && merged.back().attributes == run.attributes && merged.back().end == run.start)
            merged.back().end = run.end;
        else
            merged.push_back(std::move(run));
    }
    m_runs = std::move(merged);
}

template<typename Change>
void NSAttributedString::changeRange(size_t location, size_t length, Change change)
{
    size_t start = TextUtil::byteOffsetOfUTF16Index(m_text, location);
    // The cap keeps the sum from wrapping: location 3 with length SIZE_MAX stays at SIZE_MAX
    // instead of becoming 2.
    size_t end = TextUtil::byteOffsetOfUTF16Index(m_text, location + std::min(length, SIZE_MAX - location));
    if (start >= end)
        return;
    splitAt(start);
    splitAt(end);
    // After the two splits each run lies wholly inside or outside the range: 3–6 cuts a run 0–10
    // into 0–3, 3–6 and 6–10.
    for (Run& run : m_runs) {
        if (run.start >= start && run.end <= end)
            change(run.attributes);
    }
    mergeEqualNeighbours();
}

void NSAttributedString::addAttributes_range(const TextAttributes& attributes, size_t location, size_t length)
{
    changeRange(location, length, [&](TextAttributes& existing) { existing.merge(attributes); });
}

void NSAttributedString::setAttributes_range(const TextAttributes& attributes, size_t location, size_t length)
{
    changeRange(location, length, [&](TextAttributes& existing) { existing = attributes; });
}

TextAttributes NSAttributedString::attributesAtIndex(size_t location) const
{
    size_t offset = TextUtil::byteOffsetOfUTF16Index(m_text, location);
    for (const Run& run : m_runs) {
        if (offset >= run.start && offset < run.end)
            return run.attributes;
    }
    // No run covers the offset, as in an empty text.
    return {};
}

NSAttributedString NSAttributedString::attributedSubstringFromRange(size_t location, size_t length) const
{
    size_t start = TextUtil::byteOffsetOfUTF16Index(m_text, location);
    size_t end = TextUtil::byteOffsetOfUTF16Index(m_text, location + std::min(length, SIZE_MAX - location));
    NSAttributedString result;
    for (const Run& run : m_runs) {
        size_t runStart = std::max(run.start, start);
        size_t runEnd = std::min(run.end, end);
        // Appending renumbers the runs from 0: bytes 2–6 over runs 0–4 and 4–9 come out as 0–2 and
        // 2–4.
        if (runStart < runEnd)
            result.appendString(m_text.substr(runStart, runEnd - runStart), run.attributes);
    }
    return result;
}
