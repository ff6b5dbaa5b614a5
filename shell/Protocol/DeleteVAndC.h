#pragma once

#include "foundation/Protocol/RequestBase.h"

// Asks the push server which push tags this device must drop, drops them
// with the push service, and then sets the version tag ("V_" and the short
// version) and the channel tag ("C_" and the channel id) that are missing.
// Silent.
class DeleteVAndC : public RequestBase {
public:
    // Seconds between dropping the old tags and setting the new ones.
    static constexpr double addTagDelay = 3.0;

    void deleteVandC();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // Drops the tags of the reply's "message" array; answers an empty
    // dictionary.
    Dictionary parseData(const Value& reply);
    // Sets the version and channel tags that are not recorded, recording
    // each once the push service confirms it.
    static void addTag();
};
