/*
 * Parses a DER certificate, keeps only its RSA key and encrypts single blocks with it through
 * OpenSSL's EVP calls. Copies share the key through a shared_ptr that frees it with EVP_PKEY_free,
 * while each encrypt() call makes its own context. Failed parsing or encryption gives nullopt.
 */
#include "platform/foundation/RSAPublicKey.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <climits>

namespace {

struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct KeyContextFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};

} // namespace

RSAPublicKey::RSAPublicKey(std::shared_ptr<evp_pkey_st> key)
    : m_key(std::move(key))
{
}

std::optional<RSAPublicKey> RSAPublicKey::fromCertificateDER(ByteView der)
{
    if (der.empty() || der.size() > static_cast<size_t>(LONG_MAX))
        return std::nullopt;
    // d2i_X509 moves the cursor past what it parsed, so comparing it with the end turns away
    // trailing bytes.
    const unsigned char* cursor = der.data();
    std::unique_ptr<X509, CertificateFree> certificate(d2i_X509(nullptr, &cursor, static_cast<long>(der.size())));
    if (!certificate || cursor != der.end())
        return std::nullopt;
    std::shared_ptr<EVP_PKEY> key(X509_get_pubkey(certificate.get()), EVP_PKEY_free);
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
        return std::nullopt;
    return RSAPublicKey(std::move(key));
}

size_t RSAPublicKey::blockSize() const
{
    return static_cast<size_t>(EVP_PKEY_get_size(m_key.get()));
}

std::optional<Bytes> RSAPublicKey::encrypt(ByteView plain) const
{
    // A 128-byte block takes at most 128 - 11 = 117 bytes.
    if (plain.size() > maxPlainSize())
        return std::nullopt;
    std::unique_ptr<EVP_PKEY_CTX, KeyContextFree> context(EVP_PKEY_CTX_new_from_pkey(nullptr, m_key.get(), nullptr));
    if (!context || EVP_PKEY_encrypt_init(context.get()) <= 0)
        return std::nullopt;
    if (EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0)
        return std::nullopt;
    Bytes cipher(blockSize());
    // Holds the buffer's size going in and the cipher's length coming out.
    size_t written = cipher.size();
    if (EVP_PKEY_encrypt(context.get(), cipher.data(), &written, plain.data(), plain.size()) <= 0)
        return std::nullopt;
    cipher.resize(written);
    return cipher;
}
