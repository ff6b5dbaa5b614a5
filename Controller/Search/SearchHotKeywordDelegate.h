#pragma once

#include <string>

// What the hot-word cloud tells the search screen: a tapped word and the
// default word of the list.
class SearchHotKeywordDelegate {
public:
    virtual ~SearchHotKeywordDelegate() = default;
    virtual void selectKeyword(const std::string&) { }
    virtual void updateDefaultKeyword(const std::string&) { }
};
