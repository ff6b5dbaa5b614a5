#pragma once

#include "platform/foundation/ByteView.h"
#include "platform/foundation/RSAPublicKey.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

// Encryption with the public key of the certificate that the app bundle
// holds as "public_key.der" (read, not verified). Made for one use.
class RSA {
public:
    // One cipher block never exceeds this: the service's keys are 1024-bit,
    // and a larger key fails every encryption.
    static constexpr size_t cipherBufferSize = 128;

    // Nothing when the resource is missing or holds no RSA certificate.
    static std::unique_ptr<RSA> create();

    // The block size less 12 bytes (PKCS #1 v1.5 padding, as the system
    // rounds it): 116 for a 1024-bit key.
    uint64_t maxPlainLen() const { return m_maxPlainLen; }

    // Nothing for longer input or when the encryption fails; the padding is
    // random, so two encryptions of one input differ.
    std::optional<Bytes> encryptWithData(ByteView plain) const;
    std::optional<Bytes> encryptWithString(std::string_view text) const { return encryptWithData(text); }

private:
    explicit RSA(RSAPublicKey publicKey);

    RSAPublicKey m_publicKey;
    uint64_t m_maxPlainLen;
};
