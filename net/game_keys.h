#pragma once

// What both players derive from the invite code, and nobody else can: the two
// subjects the game's messages travel on (one each way; not the code itself,
// which the server never sees) and the key that authenticates every message.

#include "net/invite_code.h"
#include "net/platform.h"

#include <functional>
#include <string>

namespace vantrel::net {

struct GameKeys {
    std::string hostSubject;  // what the host sends on
    std::string guestSubject; // what the friend sends on
    Bytes key;
};

// `done` is called once both derivations have completed, in whatever order.
void deriveGameKeys(Crypto& crypto, const InviteCode& code, const std::string& subjectPrefix,
                    std::function<void(GameKeys)> done);

} // namespace vantrel::net
