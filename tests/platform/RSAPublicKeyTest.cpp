/*
 * Checks encryption with an RSA public key taken from a DER certificate. The helpers use OpenSSL
 * to generate a key pair, wrap its public half in a self-signed certificate and decrypt with the
 * private half, so results are judged by code other than the class under test. The pair that made
 * the certificate must also do the decrypting.
 */
#include "platform/foundation/Base64.h"
#include "platform/foundation/RSAPublicKey.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace {

using Key = std::shared_ptr<EVP_PKEY>;

// A throw-away key made for the test run; no real key is ever used here.
Key makeRSAKey(unsigned bits)
{
    // The pointer owns the key and releases it through OpenSSL's own function. Failed generation
    // gives a null pointer, which callers assert against.
    return Key(EVP_RSA_gen(bits), EVP_PKEY_free);
}

// Subject and issuer carry the same name and the key signs itself, so no other authority is
// needed. A failed signature gives empty bytes.
Bytes selfSignedCertificate(EVP_PKEY* key)
{
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    // The version field counts from zero, so 2 means an X.509 version 3 certificate.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("orvik test"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    if (!X509_sign(certificate.get(), key, EVP_sha256()))
        return {};
    // With a null output the encoder only reports the length, so this first call sizes the buffer
    // and the second fills it.
    Bytes der(static_cast<size_t>(i2d_X509(certificate.get(), nullptr)));
    // The encoder moves the pointer it is given past the bytes written, so it gets a copy and not
    // the buffer's own start.
    unsigned char* out = der.data();
    i2d_X509(certificate.get(), &out);
    return der;
}

// Encodes the bare key with its algorithm identifier and no certificate around it, which makes it
// a valid structure of the wrong kind for the refusal test.
Bytes publicKeyDER(EVP_PKEY* key)
{
    Bytes der(static_cast<size_t>(i2d_PUBKEY(key, nullptr)));
    unsigned char* out = der.data();
    i2d_PUBKEY(key, &out);
    return der;
}

std::optional<Bytes> privateDecrypt(EVP_PKEY* key, const Bytes& cipher)
{
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr), EVP_PKEY_CTX_free);
    if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0)
        return std::nullopt;
    // The plain text cannot be longer than the key, so one block is enough room. The call then
    // puts the true length in its argument, and the buffer is cut to it.
    Bytes plain(static_cast<size_t>(EVP_PKEY_get_size(key)));
    size_t length = plain.size();
    if (EVP_PKEY_decrypt(context.get(), plain.data(), &length, cipher.data(), cipher.size()) <= 0)
        return std::nullopt;
    plain.resize(length);
    return plain;
}

} // namespace

TEST(RSAPublicKey, EncryptsABlockThatThePrivateKeyOpens)
{
    Key key = makeRSAKey(1024);
    ASSERT_TRUE(key);
    auto publicKey = RSAPublicKey::fromCertificateDER(selfSignedCertificate(key.get()));
    ASSERT_TRUE(publicKey);
    EXPECT_EQ(publicKey->blockSize(), 128u);
    // A 1024-bit key has 1024 / 8 = 128 bytes, and the padding needs at least 11 of them, leaving
    // 117.
    EXPECT_EQ(publicKey->maxPlainSize(), 117u);

    std::string plain = "0123456789abcdef01234567";
    auto first = publicKey->encrypt(plain);
    auto second = publicKey->encrypt(plain);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 128u);
    // 128 bytes make 42 groups of three with 2 bytes over, so 43 groups of four characters: 172.
    EXPECT_EQ(Base64::encode(*first).size(), 172u);
    EXPECT_NE(*first, *second) << "PKCS #1 v1.5 padding is random";
    EXPECT_EQ(privateDecrypt(key.get(), *first), ByteView(plain).toBytes());
    EXPECT_EQ(privateDecrypt(key.get(), *second), ByteView(plain).toBytes());
}

TEST(RSAPublicKey, OneBlockTakesAtMostTheKeySizeLessEleven)
{
    for (unsigned bits : { 1024u, 2048u }) {
        SCOPED_TRACE(bits);
        Key key = makeRSAKey(bits);
        ASSERT_TRUE(key);
        auto publicKey = RSAPublicKey::fromCertificateDER(selfSignedCertificate(key.get()));
        ASSERT_TRUE(publicKey);
        size_t limit = bits / 8 - 11;
        ASSERT_EQ(publicKey->maxPlainSize(), limit);
        // Both ends of the range are tried. Even an empty text fills a whole block, because
        // padding takes up the rest.
        for (size_t length : { size_t(0), limit - 1, limit }) {
            SCOPED_TRACE(length);
            Bytes plain(length, 'x');
            auto cipher = publicKey->encrypt(plain);
            ASSERT_TRUE(cipher);
            EXPECT_EQ(cipher->size(), bits / 8);
            EXPECT_EQ(privateDecrypt(key.get(), *cipher), plain);
        }
        // Longer input is refused, not split.
        EXPECT_FALSE(publicKey->encrypt(Bytes(limit + 1, 'x')));
    }
}

TEST(RSAPublicKey, RefusesWhatIsNotACertificateWithAnRSAKey)
{
    Key key = makeRSAKey(1024);
    ASSERT_TRUE(key);
    Bytes good = selfSignedCertificate(key.get());
    // The untouched certificate has to be accepted first, or the refusals below would prove
    // nothing about the damage done to it.
    ASSERT_TRUE(RSAPublicKey::fromCertificateDER(good));

    Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    Bytes trailing = good;
    // The certificate itself is still complete here, so refusing it requires a check that the
    // parser used up all the input.
    trailing.push_back(0);
    Bytes corrupted = good;
    // Byte 1 begins the length of the outermost structure. Flipping its bits turns 0x82, which
    // announces two length bytes, into 0x7d, a length of 125 that no longer fits the contents.
    corrupted[1] ^= 0xff;
    // Gives a well-formed certificate that parses, so only a check of the key's type can refuse
    // it.
    Key ecKey(EVP_EC_gen("P-256"), EVP_PKEY_free);
    ASSERT_TRUE(ecKey);

    const std::pair<const char*, Bytes> cases[] = {
        { "empty", Bytes() },
        { "text", ByteView("public_key.der").toBytes() },
        { "truncated", truncated },
        { "trailing byte", trailing },
        { "corrupted length", corrupted },
        { "a bare public key", publicKeyDER(key.get()) },
        { "an elliptic-curve certificate", selfSignedCertificate(ecKey.get()) },
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(RSAPublicKey::fromCertificateDER(bytes));
    }
}
