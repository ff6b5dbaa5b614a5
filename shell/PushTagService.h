#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

// The push service's tags of this device: the portal pushes to the devices
// that carry a tag. The push service itself is outside this program; this
// is what the shell asks of it. The base keeps the device's tags in memory
// and confirms each change on a later turn of the main run loop; a binding
// to a real push service installs a subclass at launch. Main thread.
class PushTagService {
public:
    using Callback = std::function<void()>;

    virtual ~PushTagService() = default;

    // Adds the tag; exactly one of the callbacks runs, later.
    virtual void setTag(const std::string& tag, Callback success, Callback failure);
    virtual void delTag(const std::string& tag);

    const std::set<std::string>& tags() const { return m_tags; }

    // The installed service; the base until one is installed. nullptr
    // installs a fresh base.
    static PushTagService& shared();
    static void install(std::shared_ptr<PushTagService> service);

private:
    std::set<std::string> m_tags;
};
