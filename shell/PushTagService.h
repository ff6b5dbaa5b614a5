#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

// The push service's tags of this device: the portal pushes to the devices
// that carry a tag. The base hands every change to the platform's push
// service (PushService), which confirms each on a later turn of the main
// run loop; tests install a subclass to answer otherwise. Main thread.
class PushTagService {
public:
    using Callback = std::function<void()>;

    virtual ~PushTagService() = default;

    // Adds the tag; exactly one of the callbacks runs, later.
    virtual void setTag(const std::string& tag, Callback success, Callback failure);
    // Removes the tag; exactly one of the callbacks runs, later.
    virtual void delTag(const std::string& tag, Callback success = {}, Callback failure = {});

    // The tags the push service holds for this device.
    const std::set<std::string>& tags() const;

    // The installed service; the base until one is installed. nullptr
    // installs a fresh base.
    static PushTagService& shared();
    static void install(std::shared_ptr<PushTagService> service);
};
