#include "foundation/RSA.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSBundle.h"

#include <mutex>

namespace {

// Every request encrypts with the bundle's key: the certificate is parsed
// once and again only when the file's bytes change.
std::optional<RSAPublicKey> keyOfCertificate(const Bytes& der)
{
    struct Parsed {
        std::mutex mutex;
        Bytes der;
        std::optional<RSAPublicKey> key;
    };
    static Parsed& parsed = *new Parsed; // never destroyed: requests may run while the process ends
    std::lock_guard lock(parsed.mutex);
    if (parsed.der != der || !parsed.key) {
        parsed.key = RSAPublicKey::fromCertificateDER(der);
        parsed.der = der;
    }
    return parsed.key;
}

}

std::unique_ptr<RSA> RSA::create()
{
    auto path = NSBundle::mainBundle()->pathForResource_ofType("public_key", "der");
    if (!path)
        return nullptr;
    auto der = FileSystem::readFile(*path);
    if (!der)
        return nullptr;
    auto key = keyOfCertificate(*der);
    if (!key || key->blockSize() <= 12)
        return nullptr;
    return std::unique_ptr<RSA>(new RSA(*key));
}

RSA::RSA(RSAPublicKey publicKey)
    : m_publicKey(std::move(publicKey))
    , m_maxPlainLen(m_publicKey.blockSize() - 12)
{
}

std::optional<Bytes> RSA::encryptWithData(ByteView plain) const
{
    if (plain.size() > m_maxPlainLen || m_publicKey.blockSize() > cipherBufferSize)
        return std::nullopt;
    return m_publicKey.encrypt(plain);
}
