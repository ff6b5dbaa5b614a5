#pragma once

#include <string>
#include <typeinfo>

// The name of an object's dynamic class as its source spells it
// ("AppPropertyRequest"), which names archive files and settings keys.
class ClassName {
public:
    static std::string of(const std::type_info& type);
    template<typename T>
    static std::string of(const T& object)
    {
        return of(typeid(object));
    }
};
