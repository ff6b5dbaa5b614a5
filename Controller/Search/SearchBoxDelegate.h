#pragma once

#include <string>

class SearchBoxViewController;

// Hears the searches of a search box: the keyword already trimmed and cut.
class SearchBoxDelegate {
public:
    virtual ~SearchBoxDelegate() = default;
    virtual void searchWithKeyword_boxViewController(const std::string&, SearchBoxViewController&) { }
};
