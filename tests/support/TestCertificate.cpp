/*
 * Makes an RSA key once per object and signs a fresh certificate with it on each request. The DER
 * form and the PEM file therefore come from separate certificates that carry the same public key,
 * and decrypt() undoes what was encrypted to that key.
 */
#include "tests/support/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

TestCertificate::TestCertificate(unsigned bits)
    : m_key(EVP_RSA_gen(bits), EVP_PKEY_free)
{
}

std::unique_ptr<X509, void (*)(X509*)> TestCertificate::makeCertificate(const char* alternativeName) const
{
    std::unique_ptr<X509, void (*)(X509*)> certificate(X509_new(), X509_free);
    // Versions count from zero: 2 is X.509 v3, which extensions need.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    // In seconds: the certificate is valid for one hour from its making.
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), m_key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("orvik test"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    if (alternativeName) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, alternativeName);
        if (!extension || !X509_add_ext(certificate.get(), extension, -1))
            certificate.reset();
        // X509_add_ext stores a copy, so this one is freed on both paths; freeing null does
        // nothing.
        X509_EXTENSION_free(extension);
        if (!certificate)
            return certificate;
    }
    // Signed last, since the signature covers the fields set above.
    if (!X509_sign(certificate.get(), m_key.get(), EVP_sha256()))
        certificate.reset();
    return certificate;
}

Bytes TestCertificate::der() const
{
    auto certificate = makeCertificate(nullptr);
    if (!certificate)
        return {};
    // The first call only measures; the second writes and moves its pointer past the end, hence
    // the separate `out`.
    Bytes der(static_cast<size_t>(i2d_X509(certificate.get(), nullptr)));
    unsigned char* out = der.data();
    i2d_X509(certificate.get(), &out);
    return der;
}

std::optional<Bytes> TestCertificate::decrypt(const Bytes& cipher) const
{
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new_from_pkey(nullptr, m_key.get(), nullptr),
        EVP_PKEY_CTX_free);
    if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0)
        return std::nullopt;
    Bytes plain(static_cast<size_t>(EVP_PKEY_get_size(m_key.get())));
    // Goes in as the buffer's size, 128 bytes for a 1024-bit key, and comes back as the length of
    // the plain text once the padding is off.
    size_t length = plain.size();
    if (EVP_PKEY_decrypt(context.get(), plain.data(), &length, cipher.data(), cipher.size()) <= 0)
        return std::nullopt;
    plain.resize(length);
    return plain;
}

bool TestCertificate::writePEM(const std::string& certificatePath, const std::string& keyPath) const
{
    // The subject's name is no address, so a client that checks the host needs this entry.
    auto certificate = makeCertificate("IP:127.0.0.1");
    if (!certificate)
        return false;
    std::unique_ptr<FILE, decltype(&std::fclose)> certificateFile(std::fopen(certificatePath.c_str(), "w"), std::fclose);
    std::unique_ptr<FILE, decltype(&std::fclose)> keyFile(std::fopen(keyPath.c_str(), "w"), std::fclose);
    return certificateFile && keyFile && PEM_write_X509(certificateFile.get(), certificate.get())
        && PEM_write_PrivateKey(keyFile.get(), m_key.get(), nullptr, nullptr, 0, nullptr, nullptr);
}
