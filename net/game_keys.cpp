/*
 * Derives the game's two subjects and its key from the one secret of the invite code. The two
 * derivations run separately, each callback fills its part of a shared Pending, and whichever
 * finishes last hands the result to the caller.
 */
#include "net/game_keys.h"

#include <memory>
#include <string_view>

namespace vantrel::net {

namespace {

constexpr unsigned Iterations = 1000; // the code is random: the count adds no strength, only time
constexpr std::size_t KeySize = 32;
constexpr std::size_t SubjectTokenSize = 15; // 120 bits: 24 symbols

Bytes bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace

void deriveGameKeys(Crypto& crypto, const InviteCode& code, const std::string& subjectPrefix,
                    std::function<void(GameKeys)> done)
{
    struct Pending {
        GameKeys keys;
        int waiting = 2;
        std::function<void(GameKeys)> done;
    };
    auto pending = std::make_shared<Pending>();
    pending->done = std::move(done);
    const auto finishOne = [pending]() {
        // A plain int counts the derivations still out, so the two callbacks must not run at the
        // same time.
        if (--pending->waiting == 0)
            pending->done(std::move(pending->keys));
    };
    // Each derivation has a label of its own: with the same label, the token in the subjects,
    // which the server sees, could repeat bytes of the key.
    crypto.deriveKey(code.secret(), bytesOf("vantrel online subject 1"), Iterations, SubjectTokenSize,
                     [pending, subjectPrefix, finishOne](const Bytes& token) {
                         const std::string base = subjectPrefix + "." + base32(token);
                         pending->keys.hostSubject = base + ".h";
                         pending->keys.guestSubject = base + ".j";
                         finishOne();
                     });
    crypto.deriveKey(code.secret(), bytesOf("vantrel online authentication 1"), Iterations, KeySize,
                     [pending, finishOne](Bytes key) {
                         pending->keys.key = std::move(key);
                         finishOne();
                     });
}

} // namespace vantrel::net
