#pragma once

#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

struct evp_pkey_st;
struct x509_st;

// A throw-away RSA key and its self-signed certificate, made for the test
// run (no real key is ever used), with the private half to check what the
// client encrypted. OpenSSL stays in the .cpp: its RSA type would clash with
// the app's RSA class.
class TestCertificate {
public:
    explicit TestCertificate(unsigned bits = 1024);

    Bytes der() const;
    std::optional<Bytes> decrypt(const Bytes& cipher) const;
    // The certificate, made out to 127.0.0.1, and its private key as PEM
    // files, for a TLS server on the loopback.
    bool writePEM(const std::string& certificatePath, const std::string& keyPath) const;

private:
    // `alternativeName` as in OpenSSL's configuration ("IP:127.0.0.1"), or
    // nullptr for none.
    std::unique_ptr<x509_st, void (*)(x509_st*)> makeCertificate(const char* alternativeName) const;

    std::shared_ptr<evp_pkey_st> m_key;
};
