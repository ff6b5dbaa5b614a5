#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIResponder;
class UIView;

// Interface files. The platform has no nib files, so an interface file of
// this app is a builder registered under the file's name that makes the
// file's top-level views, wiring them to the owner (which may be null) as
// the file's connections would. Main thread.
class ZRXibViewUtils {
public:
    using Builder = std::function<std::vector<std::shared_ptr<UIView>>(UIResponder* owner)>;

    static void registerXibNamed(std::string name, Builder builder);
    // The first top-level view of the file; nullptr when the file has none
    // or no file has that name.
    static std::shared_ptr<UIView> loadViewFromXibNamed_withFileOwner(const std::string& name, UIResponder* owner);
    static std::shared_ptr<UIView> loadViewFromXibNamed(const std::string& name);
};
