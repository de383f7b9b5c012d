#pragma once
// The one limit on what the stores hold.

#include <cstdint>

namespace qnm {

// Largest data block any reader or operation will allocate: 256 MiB, which still holds a
// 4096 x 4096 map.
constexpr uint64_t kMaxBlockBytes = uint64_t(256) << 20;

}  // namespace qnm
