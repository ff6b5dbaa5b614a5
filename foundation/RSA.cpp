#include "foundation/RSA.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSBundle.h"

std::unique_ptr<RSA> RSA::create()
{
    auto path = NSBundle::mainBundle()->pathForResource_ofType("public_key", "der");
    if (!path)
        return nullptr;
    auto der = FileSystem::readFile(*path);
    if (!der)
        return nullptr;
    auto key = RSAPublicKey::fromCertificateDER(*der);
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
