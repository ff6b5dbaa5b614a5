/*
 * Holds copied items in memory, keeps persistent pasteboards in files and passes the general one's
 * text on to the desktop. The typed setters build items and go through setItems() to changed(),
 * which counts the change, saves and updates the desktop clipboard. Reading by type searches the
 * items in memory; the files are read only when a pasteboard is opened by name. Named pasteboards
 * sit in one map for the process, so callers using the same name share one object.
 */
#include "platform/ui/UIPasteboard.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/UIImage.h"

#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Has to stay without group and other bits, or isPrivateFile() would refuse the files save()
// writes.
constexpr unsigned kFileMode = 0600;
constexpr const char* kPersistentKey = "persistent";
constexpr const char* kItemsKey = "items";

// Built on first use, so it is ready even if called while other statics are being set up. The map
// shares ownership, which keeps a named pasteboard alive when no caller holds it.
std::map<std::string, std::shared_ptr<UIPasteboard>>& namedPasteboards()
{
    static std::map<std::string, std::shared_ptr<UIPasteboard>> pasteboards;
    return pasteboards;
}

// Returned by reference so that the setter can assign to it; it starts empty, which means no
// desktop clipboard.
UIPasteboard::DesktopClipboardWriter& desktopClipboardWriter()
{
    static UIPasteboard::DesktopClipboardWriter writer;
    return writer;
}

std::string pasteboardFolder()
{
    std::string folder = Sandbox::homeDirectory() + "/Pasteboards";
    FileSystem::createDirectory(folder);
    // Set on each call, so a folder that already existed gets this mode as well.
    chmod(folder.c_str(), 0700);
    return folder;
}

}

void UIPasteboard::setDesktopClipboardWriter(DesktopClipboardWriter writer)
{
    desktopClipboardWriter() = std::move(writer);
}

std::shared_ptr<UIPasteboard> UIPasteboard::generalPasteboard()
{
    static auto general = std::make_shared<UIPasteboard>(UIPasteboardNameGeneral);
    return general;
}

// Asking for a path also creates the folder, even for a mere lookup.
std::string UIPasteboard::fileFor(const std::string& name)
{
    return pasteboardFolder() + "/" + KeyedArchive::fileNameForKey(name) + ".pasteboard";
}

// Looks in memory first, then in the folder, and only then makes a new pasteboard.
std::shared_ptr<UIPasteboard> UIPasteboard::pasteboardWithName_create(const std::string& name, bool create)
{
    if (name.empty())
        return nullptr;
    auto& pasteboards = namedPasteboards();
    // A persistent one is reloaded in place, so callers already holding it see the new items too.
    // One that is not persistent must not be reloaded: load() empties the items first, and without
    // a file they would be lost.
    if (auto found = pasteboards.find(name); found != pasteboards.end()) {
        // Other programs of the user may have changed a persistent one.
        if (found->second->isPersistent())
            found->second->load();
        return found->second;
    }
    auto pasteboard = std::make_shared<UIPasteboard>(name);
    // load() runs even when `create` is set, so kept items are picked up before an empty
    // pasteboard is settled for. A failed lookup leaves nothing in the map.
    if (!pasteboard->load() && !create)
        return nullptr;
    pasteboards[name] = pasteboard;
    return pasteboard;
}

void UIPasteboard::removePasteboardWithName(const std::string& name)
{
    if (name.empty())
        return;
    // Callers that still hold the pasteboard keep their object; only the map lets go of it.
    namedPasteboards().erase(name);
    FileSystem::remove(fileFor(name));
}

UIPasteboard::UIPasteboard(std::string name)
    : m_name(std::move(name))
{
}

// Only a plain file of this user that no one else can read or write holds
// a pasteboard: records pass logins between the user's programs.
static bool isPrivateFile(const std::string& path)
{
    // lstat looks at a symbolic link itself, so a link fails the regular file test whatever it
    // points to. A missing file returns without a warning, as that is normal for a new name.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return false;
    // The mask picks the group and other bits: 0600 leaves 0 and passes, 0644 leaves 0044 and is
    // refused.
    if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 0077) == 0)
        return true;
    Log::warn("UIPasteboard: a pasteboard file that is not private to the user is ignored");
    return false;
}

// Replaces the items with those in the file and returns whether it could be read. On failure the
// items are empty and m_persistent keeps its value. The change count does not move, since
// changed() is not called.
bool UIPasteboard::load()
{
    std::string path = fileFor(m_name);
    // What the file no longer holds is gone from the pasteboard too.
    m_items.clear();
    if (!isPrivateFile(path))
        return false;
    std::optional<Dictionary> archive = KeyedArchive::readFile(path);
    if (!archive)
        return false;
    m_persistent = (*archive)[kPersistentKey].boolValue();
    m_items.clear();
    // Entries that are not dictionaries are skipped and the rest still load.
    for (const Value& item : (*archive)[kItemsKey].asArray()) {
        if (item.isDictionary())
            m_items.push_back(item.asDictionary());
    }
    return true;
}

void UIPasteboard::save() const
{
    // Lets changed() call this for any pasteboard; without the flag nothing is written.
    if (!m_persistent)
        return;
    Array items;
    for (const Item& item : m_items)
        items.emplace_back(item);
    // The flag is stored with the items so that load() in another process makes the pasteboard
    // persistent again.
    Dictionary archive { { kPersistentKey, true }, { kItemsKey, Value(std::move(items)) } };
    if (!KeyedArchive::writeFile(fileFor(m_name), archive, kFileMode))
        Log::warn("UIPasteboard: could not keep a named pasteboard");
}

void UIPasteboard::setPersistent(bool persistent)
{
    // The general pasteboard refuses the switch, and setting the same value again touches no file.
    if (persistent == m_persistent || m_name == UIPasteboardNameGeneral)
        return;
    // Has to come before save(), which returns early while the flag is off.
    m_persistent = persistent;
    if (persistent)
        save();
    else
        FileSystem::remove(fileFor(m_name));
}

void UIPasteboard::changed()
{
    ++m_changeCount;
    save();
    if (m_name == UIPasteboardNameGeneral)
        copyToDesktopClipboard();
}

// The desktop's clipboard takes text: the first item's text, else its
// address; pictures and other data stay inside the program.
void UIPasteboard::copyToDesktopClipboard() const
{
    const DesktopClipboardWriter& writer = desktopClipboardWriter();
    if (!writer)
        return;
    // string() searches all items, so text in a later item wins over an address in the first. With
    // neither, the writer is not called and the desktop clipboard keeps what it had.
    if (std::optional<std::string> text = string())
        writer(*text);
    else if (std::optional<::URL> url = URL())
        writer(url->absoluteString());
}

void UIPasteboard::setItems(std::vector<Item> items)
{
    m_items = std::move(items);
    changed();
}

// Searches every item in order, unlike valueForPasteboardType(), which looks at the first item
// alone. Returns a copy, so the result outlasts a change of the items.
std::optional<Value> UIPasteboard::firstValue(const std::string& type) const
{
    for (const Item& item : m_items) {
        if (const Value* value = item.find(type))
            return *value;
    }
    return std::nullopt;
}

std::optional<Value> UIPasteboard::valueForPasteboardType(const std::string& type) const
{
    if (m_items.empty())
        return std::nullopt;
    const Value* value = m_items.front().find(type);
    return value ? std::optional<Value>(*value) : std::nullopt;
}

void UIPasteboard::setValue_forPasteboardType(const Value& value, const std::string& type)
{
    setItems({ Item { { type, value } } });
}

// Text is returned as its bytes; other kinds of value give nothing.
std::optional<Bytes> UIPasteboard::dataForPasteboardType(const std::string& type) const
{
    std::optional<Value> value = valueForPasteboardType(type);
    if (!value)
        return std::nullopt;
    if (value->isBytes())
        return value->asBytes();
    if (value->isString())
        return Bytes(value->asString().begin(), value->asString().end());
    return std::nullopt;
}

void UIPasteboard::setData_forPasteboardType(const Bytes& data, const std::string& type)
{
    setValue_forPasteboardType(Value(data), type);
}

std::optional<std::string> UIPasteboard::string() const
{
    // The search stops at the first item with the type: if its value is not a string the result is
    // empty, even when a later item has text. strings() skips such an item and goes on.
    std::optional<Value> value = firstValue(UIPasteboardTypeText);
    return value && value->isString() ? std::optional<std::string>(value->asString()) : std::nullopt;
}

void UIPasteboard::setString(const std::string& text)
{
    setValue_forPasteboardType(text, UIPasteboardTypeText);
}

std::vector<std::string> UIPasteboard::strings() const
{
    std::vector<std::string> texts;
    for (const Item& item : m_items) {
        if (const Value* value = item.find(UIPasteboardTypeText); value && value->isString())
            texts.push_back(value->asString());
    }
    return texts;
}

// Makes one item per text but a single change, so the count rises by one however many texts there
// are. An empty list empties the pasteboard.
void UIPasteboard::setStrings(const std::vector<std::string>& texts)
{
    std::vector<Item> items;
    for (const std::string& text : texts)
        items.push_back(Item { { UIPasteboardTypeText, text } });
    setItems(std::move(items));
}

std::optional<::URL> UIPasteboard::URL() const
{
    std::optional<Value> value = firstValue(UIPasteboardTypeURL);
    if (!value || !value->isString())
        return std::nullopt;
    ::URL url(value->asString());
    // Text that does not parse as a valid address counts as no URL.
    return url.isValid() ? std::optional<::URL>(url) : std::nullopt;
}

void UIPasteboard::setURL(const ::URL& url)
{
    setValue_forPasteboardType(url.absoluteString(), UIPasteboardTypeURL);
}

std::shared_ptr<UIImage> UIPasteboard::image() const
{
    std::optional<Value> value = firstValue(UIPasteboardTypePNG);
    if (!value || !value->isBytes())
        return nullptr;
    return UIImage::imageWithData(value->asBytes());
}

void UIPasteboard::setImage(const std::shared_ptr<UIImage>& image)
{
    std::vector<uint8_t> png = UIImagePNGRepresentation(image);
    // An image that gives no PNG data leaves the old items and the change count as they were.
    if (png.empty())
        return;
    setData_forPasteboardType(png, UIPasteboardTypePNG);
}
