#include "shell/FeatureHooks.h"

FeatureHooks& FeatureHooks::shared()
{
    static auto* hooks = new FeatureHooks;
    return *hooks;
}

void FeatureHooks::reset()
{
    shared() = FeatureHooks {};
}
