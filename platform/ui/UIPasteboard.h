#pragma once

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIImage;

inline constexpr const char* UIPasteboardNameGeneral = "com.apple.UIKit.pboard.general";
inline constexpr const char* UIPasteboardTypeText = "public.utf8-plain-text";
inline constexpr const char* UIPasteboardTypeURL = "public.url";
inline constexpr const char* UIPasteboardTypePNG = "public.png";

// Items to copy and paste: a list of items, each holding values by type
// (a text, a URL, PNG data, any bytes under a type of the caller's). The
// string, URL and image accessors read the first item that has their type
// and replace all items when set.
//
// The general pasteboard lives for the process. Named pasteboards are shared
// by name within the process; a persistent one is also kept in the user's
// pasteboard folder (Pasteboards/ in the sandbox, files of mode 0600):
// written on every change and read again each time it is opened by name, so
// it outlives the process and carries records between programs. Main thread.
//
// While the program shows a window, the general pasteboard is the desktop's
// clipboard as well: the text (or address) it is given goes there too, for
// other programs to paste.
class UIPasteboard {
public:
    using Item = Dictionary;
    using DesktopClipboardWriter = std::function<void(const std::string& text)>;

    // Set by the window host while it shows its window; none headless.
    static void setDesktopClipboardWriter(DesktopClipboardWriter writer);

    static std::shared_ptr<UIPasteboard> generalPasteboard();
    // The named pasteboard, from memory or the pasteboard folder; made when
    // `create` is set, else nullptr when there is none.
    static std::shared_ptr<UIPasteboard> pasteboardWithName_create(const std::string& name, bool create);
    static void removePasteboardWithName(const std::string& name);

    explicit UIPasteboard(std::string name);

    const std::string& name() const { return m_name; }
    bool isPersistent() const { return m_persistent; }
    // Turning it on writes the pasteboard to its file; off removes the file.
    void setPersistent(bool persistent);
    long changeCount() const { return m_changeCount; }

    const std::vector<Item>& items() const { return m_items; }
    void setItems(std::vector<Item> items);
    long numberOfItems() const { return static_cast<long>(m_items.size()); }

    // The first item's value of that type.
    std::optional<Value> valueForPasteboardType(const std::string& type) const;
    void setValue_forPasteboardType(const Value& value, const std::string& type);
    std::optional<Bytes> dataForPasteboardType(const std::string& type) const;
    void setData_forPasteboardType(const Bytes& data, const std::string& type);

    std::optional<std::string> string() const;
    void setString(const std::string& text);
    std::vector<std::string> strings() const;
    void setStrings(const std::vector<std::string>& texts);
    std::optional<::URL> URL() const;
    void setURL(const ::URL& url);
    std::shared_ptr<UIImage> image() const;
    void setImage(const std::shared_ptr<UIImage>& image);

private:
    static std::string fileFor(const std::string& name);
    bool load();
    void save() const;
    void changed();
    void copyToDesktopClipboard() const;
    std::optional<Value> firstValue(const std::string& type) const;

    std::string m_name;
    bool m_persistent { false };
    long m_changeCount { 0 };
    std::vector<Item> m_items;
};
