#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Views parked by reuse identifier for lists to hand out again, and the
// factories of identifiers registered with a class. A view without an
// identifier is never parked.
template<typename View>
class ReuseQueue {
public:
    using Factory = std::function<std::shared_ptr<View>(const std::string& identifier)>;

    void registerFactory(const std::string& identifier, Factory factory) { m_factories[identifier] = std::move(factory); }

    void enqueue(std::shared_ptr<View> view, const std::string& identifier)
    {
        if (view && !identifier.empty())
            m_parked[identifier].push_back(std::move(view));
    }

    // A parked view, else nothing.
    std::shared_ptr<View> dequeue(const std::string& identifier)
    {
        auto found = m_parked.find(identifier);
        if (found == m_parked.end() || found->second.empty())
            return nullptr;
        std::shared_ptr<View> view = std::move(found->second.back());
        found->second.pop_back();
        return view;
    }

    // A new view from the registered factory, else nothing.
    std::shared_ptr<View> make(const std::string& identifier) const
    {
        auto found = m_factories.find(identifier);
        return found == m_factories.end() ? nullptr : found->second(identifier);
    }

private:
    std::unordered_map<std::string, std::vector<std::shared_ptr<View>>> m_parked;
    std::unordered_map<std::string, Factory> m_factories;
};
