/*
 * Answers the layer's requests for keys, tags and random bytes with OpenSSL, and reports an
 * OpenSSL failure by throwing. OpenSslCrypto calls done before the method returns. LateCrypto only
 * queues the request, and settle() later runs the queue in a seeded random order through an
 * OpenSslCrypto of its own, so the results are the same and only their timing differs.
 */
#include "tests/net/support/openssl_platform.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace vantrel::testing {

namespace {

net::Bytes hmac(const net::Bytes& key, const net::Bytes& message)
{
    // Sized for the largest digest OpenSSL has, then cut to the length HMAC reports, 32 bytes for
    // SHA-256.
    net::Bytes tag(EVP_MAX_MD_SIZE);
    unsigned size = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), tag.data(),
             &size) == nullptr)
        throw std::runtime_error("OpenSSL's HMAC failed");
    tag.resize(size);
    return tag;
}

} // namespace

void OpenSslCrypto::deriveKey(const net::Bytes& secret, const net::Bytes& salt, unsigned iterations, std::size_t length,
                              std::function<void(net::Bytes)> done)
{
    net::Bytes key(length);
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(secret.data()), static_cast<int>(secret.size()), salt.data(),
                          static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                          static_cast<int>(length), key.data()) != 1)
        throw std::runtime_error("OpenSSL's PBKDF2 failed");
    done(std::move(key));
}

void OpenSslCrypto::sign(const net::Bytes& key, const net::Bytes& message, std::function<void(net::Bytes)> done)
{
    done(hmac(key, message));
}

void OpenSslCrypto::verify(const net::Bytes& key, const net::Bytes& message, const net::Bytes& tag,
                           std::function<void(bool)> done)
{
    const net::Bytes expected = hmac(key, message);
    // The lengths are compared first because CRYPTO_memcmp reads the same number of bytes from
    // both sides. A wrong tag is answered with false, not with an exception.
    done(tag.size() == expected.size() && CRYPTO_memcmp(tag.data(), expected.data(), tag.size()) == 0);
}

void OpenSslEntropy::fill(std::span<std::uint8_t> bytes)
{
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("OpenSSL's generator failed");
}

void LateCrypto::deriveKey(const net::Bytes& secret, const net::Bytes& salt, unsigned iterations, std::size_t length,
                           std::function<void(net::Bytes)> done)
{
    // The arguments are captured by value because the caller's references may be gone by the time
    // settle() runs this. The lambda is mutable so that done can be moved out, which makes each
    // entry good for one run.
    m_waiting.emplace_back([this, secret, salt, iterations, length, done = std::move(done)]() mutable {
        m_now.deriveKey(secret, salt, iterations, length, std::move(done));
    });
}

void LateCrypto::sign(const net::Bytes& key, const net::Bytes& message, std::function<void(net::Bytes)> done)
{
    m_waiting.emplace_back(
        [this, key, message, done = std::move(done)]() mutable { m_now.sign(key, message, std::move(done)); });
}

void LateCrypto::verify(const net::Bytes& key, const net::Bytes& message, const net::Bytes& tag,
                        std::function<void(bool)> done)
{
    m_waiting.emplace_back([this, key, message, tag, done = std::move(done)]() mutable {
        m_now.verify(key, message, tag, std::move(done));
    });
}

std::size_t LateCrypto::settle()
{
    std::size_t count = 0;
    // Checked afresh each time, since a completion may queue further requests; those are run and
    // counted too.
    while (!m_waiting.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, m_waiting.size() - 1);
        const std::size_t at = pick(m_random);
        // Taken out of the vector before it runs: work() may append to m_waiting, and a
        // reallocation would move the function while it is executing.
        auto work = std::move(m_waiting[at]);
        m_waiting.erase(m_waiting.begin() + static_cast<long>(at));
        work();
        ++count;
    }
    return count;
}

} // namespace vantrel::testing
