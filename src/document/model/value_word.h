#pragma once
// The two 32-bit words of a map cell that the game gives its own meaning (collision, triggers
// and the like): flags and specials. The Flags and Specials tabs each edit one of them.

#include <cstdint>

#include "document/model/change.h"
#include "document/model/records.h"

namespace qnm {

enum class ValueWord : uint8_t { Flags, Specials };

inline uint32_t ValueIn(const MapCell& c, ValueWord word) { return word == ValueWord::Flags ? c.flags : c.specials; }
inline void PutValue(MapCell& c, ValueWord word, uint32_t value) {
    (word == ValueWord::Flags ? c.flags : c.specials) = value;
}
// The change report's bit of the word.
inline uint8_t ValueLayer(ValueWord word) { return word == ValueWord::Flags ? kLayerFlags : kLayerSpecials; }

}  // namespace qnm
