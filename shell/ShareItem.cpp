/*
 * Looks up a model's fields by name at run time and turns them into text, so that callers get an
 * empty string when a field is absent or of another kind.
 */
#include "shell/ShareItem.h"

#include "foundation/Model/ModelBase.h"
#include "foundation/Model/ModelClass.h"
#include "foundation/Model/ModelProperty.h"

namespace {

std::string textOf(const Value& value)
{
    if (value.isString())
        return value.asString();
    if (value.isNumber())
        return value.stringValue();
    return {};
}

} // namespace

ShareItem::ShareItem(const std::shared_ptr<ModelBase>& model)
    : m_model(model)
{
}

// Scans all properties and takes the first with this name; without a model or a match it gives an
// empty value, which the callers turn into "".
Value ShareItem::field(const std::string& name) const
{
    if (!m_model)
        return {};
    for (const ModelProperty* property : m_model->modelClass().allProperties()) {
        if (property->name() == name)
            return property->access().get(*m_model);
    }
    return {};
}

std::string ShareItem::text(const std::string& name) const
{
    return textOf(field(name));
}

std::string ShareItem::firstText(const std::string& name) const
{
    Value list = field(name);
    if (!list.isArray() || list.asArray().empty())
        return {};
    return textOf(list.asArray().front());
}

bool ShareItem::isPresent(const std::string& text)
{
    return !text.empty() && text != "<null>" && text != "(null)";
}
