#pragma once
// Values for the change token of a table header: unique across the writes of
// every process, so that a reader that kept a token sees any write since,
// without a lock around the token.
#include <cstdint>

namespace tableengine {

std::uint64_t NewChangeToken();

}  // namespace tableengine
