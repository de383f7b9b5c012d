/*
 * Checks two projects one store at a time and stops at the first difference, so later stores may
 * differ too.
 */
#include "project_compare.h"

#include <cstring>

namespace qnm::test {
namespace {

// Equality is decided by the bytes Write produces, so padding inside the structs has no effect.
template <typename Header>
bool SameHeader(const Header& a, const Header& b) {
    uint8_t x[Header::kSize], y[Header::kSize];
    a.Write(x);
    b.Write(y);
    return std::memcmp(x, y, Header::kSize) == 0;
}

}  // namespace

std::string CompareStores(const Project& a, const Project& b) {
    if (!SameHeader(a.mapHeader(), b.mapHeader()) || a.mapData != b.mapData) return "map";
    // A difference in IsOpen counts as a tile difference.
    if (a.IsOpen() != b.IsOpen() || !SameHeader(a.tileHeader, b.tileHeader) || a.tileData != b.tileData)
        return "tiles";
    if (!SameHeader(a.objects.Header(), b.objects.Header()) || a.objects.Block() != b.objects.Block()) return "objects";
    if (!SameHeader(a.groupHeader, b.groupHeader) || a.groupData != b.groupData || a.groupSubData != b.groupSubData)
        return "groups";
    return {};
}

}  // namespace qnm::test
