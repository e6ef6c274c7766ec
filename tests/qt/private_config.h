#pragma once

// Every Qt test program keeps its choices in a configuration folder of its
// own (XDG_CONFIG_HOME, set before main and removed at its end), never in the
// player's.

#include <QString>

namespace vantrel::test {

// The test program's configuration folder.
QString privateConfigFolder();
// Empties it, for a test that starts with nothing kept.
void forgetChoices();

} // namespace vantrel::test
