#pragma once

#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class ModelBase;

// The item a share screen shares, read by field name whatever record it is
// (news article, video, gift, funny picture, mobile game): the share
// screens only need a few texts of it.
class ShareItem {
public:
    explicit ShareItem(const std::shared_ptr<ModelBase>& model);

    // The field's text; "" when missing, null or not a text or number.
    std::string text(const std::string& name) const;
    // The first element of a list field as text; "" when there is none.
    std::string firstText(const std::string& name) const;
    // A text that is missing, empty or a null placeholder counts as absent.
    static bool isPresent(const std::string& text);

private:
    Value field(const std::string& name) const;

    std::shared_ptr<ModelBase> m_model;
};
