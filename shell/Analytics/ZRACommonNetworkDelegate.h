#pragma once

class ZRACommonNetwork;

// Told of a network object's request; the library's uploads go through the
// class operations and tell no one.
class ZRACommonNetworkDelegate {
public:
    virtual ~ZRACommonNetworkDelegate() = default;
    virtual void networkDidFinish(ZRACommonNetwork&) { }
};
