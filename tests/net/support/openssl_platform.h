#pragma once

// The platform's cryptography for the tests, the headless clients and the
// benchmark, from OpenSSL: PBKDF2, HMAC-SHA-256, a constant-time comparison and
// its generator. The run times bring their own (Qt's, BCrypt's, the browser's).

#include "net/platform.h"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace vantrel::testing {

class OpenSslCrypto : public net::Crypto {
public:
    void deriveKey(const net::Bytes& secret, const net::Bytes& salt, unsigned iterations, std::size_t length,
                   std::function<void(net::Bytes)> done) override;
    void sign(const net::Bytes& key, const net::Bytes& message, std::function<void(net::Bytes)> done) override;
    void verify(const net::Bytes& key, const net::Bytes& message, const net::Bytes& tag,
                std::function<void(bool)> done) override;
};

class OpenSslEntropy : public net::Entropy {
public:
    void fill(std::span<std::uint8_t> bytes) override;
};

// The same answers, given later and out of order, as a browser's promises may
// settle: each call waits until settle() completes the waiting ones in an
// order drawn from the seed.
class LateCrypto : public net::Crypto {
public:
    explicit LateCrypto(unsigned seed) : m_random(seed) {}

    void deriveKey(const net::Bytes& secret, const net::Bytes& salt, unsigned iterations, std::size_t length,
                   std::function<void(net::Bytes)> done) override;
    void sign(const net::Bytes& key, const net::Bytes& message, std::function<void(net::Bytes)> done) override;
    void verify(const net::Bytes& key, const net::Bytes& message, const net::Bytes& tag,
                std::function<void(bool)> done) override;

    // Completes everything waiting, completions included that those ask for; returns how many.
    std::size_t settle();
    std::size_t waiting() const { return m_waiting.size(); }

private:
    OpenSslCrypto m_now;
    std::vector<std::function<void()>> m_waiting;
    std::mt19937 m_random;
};

} // namespace vantrel::testing
