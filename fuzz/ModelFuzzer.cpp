// JSON replies read into models: a model's copy and its archived form hold
// exactly what the model holds.
#include "foundation/Model/LiveDetail.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/foundation/Value.h"

#include <cstdlib>
#include <string_view>

namespace {

void checkRoundTrips(const ModelClass& modelClass, std::string_view json)
{
    std::shared_ptr<ModelBase> model = ModelBase::createWithJson(modelClass, json);
    if (!model)
        return;
    // A copy is made through the model's archived form, so the copy's
    // check covers the archive round trip as well.
    std::shared_ptr<ModelBase> copy = model->copy();
    if (!copy || !(copy->dictionary() == model->dictionary()))
        std::abort();
}

}

// The first byte chooses the model the rest is read into.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const ModelClass* classes[] = { &NewsDetail::classInfo(), &LiveDetail::classInfo(), &StrategyDetailInfo::classInfo() };
    const ModelClass& chosen = *classes[data[0] % 3];
    checkRoundTrips(chosen, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
