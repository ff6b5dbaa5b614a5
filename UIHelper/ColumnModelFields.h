#pragma once

#include <string>

class ModelBase;

// What the column bars and tiles read of a column model: its `name` and
// its `isMark` flag, by property name, so the kit needs no feature's model
// class. A model without the property reads as "" or false.
class ColumnModelFields {
public:
    static std::string name(const ModelBase& column);
    static bool isMark(const ModelBase& column);
};
