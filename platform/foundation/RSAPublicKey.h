#pragma once

#include "platform/foundation/ByteView.h"

#include <memory>
#include <optional>

struct evp_pkey_st;

// The RSA public key of an X.509 certificate, for PKCS #1 v1.5 encryption.
// The certificate is only read, not verified: a self-signed one serves.
// Immutable, cheap to copy and safe to use from any thread.
class RSAPublicKey {
public:
    // Nullopt when the bytes are not exactly one DER certificate or the
    // certificate's key is not an RSA key.
    static std::optional<RSAPublicKey> fromCertificateDER(ByteView der);

    // The key's modulus in bytes: the length of every cipher block
    // (128 for a 1024-bit key).
    size_t blockSize() const;
    // The most plain bytes one block takes: the block size less the 11 bytes
    // of PKCS #1 v1.5 padding.
    size_t maxPlainSize() const { return blockSize() - 11; }

    // One cipher block of blockSize() bytes; the padding is random, so two
    // encryptions of the same input differ. Nullopt when the input is longer
    // than maxPlainSize() or the encryption fails. Empty input is valid.
    std::optional<Bytes> encrypt(ByteView plain) const;

private:
    explicit RSAPublicKey(std::shared_ptr<evp_pkey_st> key);

    std::shared_ptr<evp_pkey_st> m_key;
};
