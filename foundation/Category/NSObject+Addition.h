#pragma once

#include "platform/foundation/Value.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

// Calling a method by its selector's name with its arguments as a list of
// objects. C++ keeps no method signatures at run time, so each class lists
// the methods it offers this way, with how many objects each takes.
template<typename Receiver>
class SelectorTable {
public:
    // The method's object result, or null for a method that gives none.
    using Method = std::function<Value(Receiver& receiver, const Array& arguments)>;

    struct Entry {
        size_t arity = 0;
        Method method;
    };

    static void registerSelector(const std::string& selector, size_t arity, Method method)
    {
        entries()[selector] = Entry { arity, std::move(method) };
    }

    static const Entry* find(const std::string& selector)
    {
        auto entry = entries().find(selector);
        return entry == entries().end() ? nullptr : &entry->second;
    }

private:
    static std::unordered_map<std::string, Entry>& entries()
    {
        static std::unordered_map<std::string, Entry> table;
        return table;
    }
};

// Calls the receiver's method named `selector` with the objects in order:
// objects beyond its arguments are not passed, arguments beyond the
// objects are null. A selector the class does not list calls nothing and
// gives null, as does a method without a result.
template<typename Receiver>
Value performSelector_withObjects(Receiver& receiver, const std::string& selector, const Array& objects)
{
    const auto* entry = SelectorTable<Receiver>::find(selector);
    if (!entry || !entry->method)
        return Value();
    Array arguments(objects.begin(), objects.begin() + static_cast<long>(std::min(objects.size(), entry->arity)));
    arguments.resize(entry->arity);
    return entry->method(receiver, arguments);
}
