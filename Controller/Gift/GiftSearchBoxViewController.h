#pragma once

#include "Controller/Search/SearchBoxViewController.h"

#include <string>

// The gift search's box: suggestions from the suggestion database while
// typing, but no history list, on white.
class GiftSearchBoxViewController : public SearchBoxViewController {
public:
    void viewDidLoad() override;
    void updateSearchDataArrayWithKeyword(const std::optional<std::string>& keyword) override;
    void updateBackgroundImageViewWithIsEditing(bool editing) override;

    // The field's current text.
    std::string searchText() const;
};
