#pragma once

#include "platform/foundation/Value.h"

#include <memory>
#include <optional>

struct evp_pkey_st;

// A throw-away RSA key and its self-signed certificate, made for the test
// run (no real key is ever used), with the private half to check what the
// client encrypted. OpenSSL stays in the .cpp: its RSA type would clash with
// the app's RSA class.
class TestCertificate {
public:
    explicit TestCertificate(unsigned bits = 1024);

    Bytes der() const;
    std::optional<Bytes> decrypt(const Bytes& cipher) const;

private:
    std::shared_ptr<evp_pkey_st> m_key;
};
