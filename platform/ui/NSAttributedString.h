#pragma once

#include "platform/ui/NSParagraphStyle.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"

#include <optional>
#include <string>
#include <vector>

enum class NSUnderlineStyle : long {
    None = 0x00,
    Single = 0x01,
    Thick = 0x02,
    Double = 0x09,
};

// The attributes of a run of text. Unset fields fall back to what the
// drawing view gives (a label's font and colour). The paragraph style of the
// first run sets alignment, line breaking and spacing for the whole text.
struct TextAttributes {
    std::optional<UIFont> font {};
    std::optional<UIColor> foregroundColor {};
    std::optional<UIColor> backgroundColor {};
    NSUnderlineStyle underlineStyle { NSUnderlineStyle::None };
    NSUnderlineStyle strikethroughStyle { NSUnderlineStyle::None };
    // Extra space after each character, in points.
    CGFloat kern { 0 };
    std::optional<NSParagraphStyle> paragraphStyle {};

    bool operator==(const TextAttributes&) const = default;
    // Fields set in `other` replace those here.
    void merge(const TextAttributes& other);
};

// UTF-8 text with attribute runs. Ranges in the API count UTF-16 units, as
// the platform's do (see TextUtil); runs are kept by byte offset and always
// cover the whole text without gaps. A value type: the mutable form of the
// platform is the same class.
class NSAttributedString {
public:
    struct Run {
        size_t start { 0 };
        size_t end { 0 };
        TextAttributes attributes;

        bool operator==(const Run&) const = default;
    };

    NSAttributedString() = default;
    explicit NSAttributedString(std::string text, TextAttributes attributes = {});

    const std::string& string() const { return m_text; }
    // In UTF-16 units.
    size_t length() const;
    const std::vector<Run>& runs() const { return m_runs; }

    void appendString(const std::string& text, const TextAttributes& attributes = {});
    void appendAttributedString(const NSAttributedString& other);
    // Merges `attributes` into the runs of the range (UTF-16 location and
    // length, clamped to the text).
    void addAttributes_range(const TextAttributes& attributes, size_t location, size_t length);
    // Replaces the attributes of the range.
    void setAttributes_range(const TextAttributes& attributes, size_t location, size_t length);
    TextAttributes attributesAtIndex(size_t location) const;
    NSAttributedString attributedSubstringFromRange(size_t location, size_t length) const;

    bool operator==(const NSAttributedString&) const = default;

private:
    // Splits runs so that `byteOffset` is a run boundary.
    void splitAt(size_t byteOffset);
    void mergeEqualNeighbours();
    template<typename Change>
    void changeRange(size_t location, size_t length, Change change);

    std::string m_text;
    std::vector<Run> m_runs;
};

using NSMutableAttributedString = NSAttributedString;
