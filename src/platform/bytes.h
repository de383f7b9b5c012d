/*
 * Builds integers from single bytes by shifting and takes them apart the same way, so neither the
 * machine's byte order nor the pointer's alignment matters. The Get and Put functions check no
 * length: the caller provides 2 or 4 bytes at p. The Append functions grow the vector instead.
 */
#pragma once
// Little- and big-endian field access on byte blocks. Records are read and written field by
// field through these, never by casting a byte pointer.

#include <cstdint>
#include <cstring>
#include <vector>

namespace qnm {

inline uint16_t GetLE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would not fit
// when shifted by 24.
inline uint32_t GetLE32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void PutLE16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void PutLE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline uint16_t GetBE16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t GetBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline void PutBE16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
inline void PutBE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}
inline void AppendBE16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
// High half first, which keeps all four bytes big-endian.
inline void AppendBE32(std::vector<uint8_t>& out, uint32_t v) {
    AppendBE16(out, uint16_t(v >> 16));
    AppendBE16(out, uint16_t(v));
}

}  // namespace qnm
