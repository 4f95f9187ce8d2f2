// How long a test waits, in real time, for something that is sure to happen soon: an answer from
// a server on this machine, a thread finishing its work. A wait that ends early costs nothing,
// so the bound is generous: the whole suite runs in parallel with sanitizers on a loaded
// machine, where a call that takes milliseconds alone can take seconds.
#pragma once

namespace kwtest {

constexpr int kPatienceMs = 20000;

} // namespace kwtest
