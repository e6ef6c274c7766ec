#pragma once

// What online play needs from the platform it runs on, and nothing more: a
// key derivation, message authentication and randomness, each from the
// platform's own cryptography (never written here). A browser answers the
// first two asynchronously, so each call completes through its callback, now
// or later; the layer keeps its own order whatever order they complete in.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vantrel::net {

using Bytes = std::vector<std::uint8_t>;

class Crypto {
public:
    virtual ~Crypto() = default;
    // PBKDF2 with HMAC-SHA-256: `length` bytes from `secret` and `salt`.
    virtual void deriveKey(const Bytes& secret, const Bytes& salt, unsigned iterations, std::size_t length,
                           std::function<void(Bytes)> done) = 0;
    // HMAC-SHA-256 of `message` under `key`: the 32-byte tag.
    virtual void sign(const Bytes& key, const Bytes& message, std::function<void(Bytes)> done) = 0;
    // Whether `tag` is the HMAC-SHA-256 of `message` under `key`, compared in constant time.
    virtual void verify(const Bytes& key, const Bytes& message, const Bytes& tag, std::function<void(bool)> done) = 0;
};

// Unpredictable bytes from the platform's generator for keys and codes.
class Entropy {
public:
    virtual ~Entropy() = default;
    virtual void fill(std::span<std::uint8_t> bytes) = 0;
};

} // namespace vantrel::net
