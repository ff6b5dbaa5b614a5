#pragma once

#include "platform/foundation/NSObjectProtocol.h"

#include <memory>
#include <string>

class QGGameDetail;

// Told the schedule entry the user tapped, with its place in its list.
class ServerListViewDelegate : public virtual NSObjectProtocol {
public:
    virtual void gameSelected_atIndex(const std::shared_ptr<QGGameDetail>&, long) { }
    virtual void bindFailedWithString(const std::string&) { }
};
