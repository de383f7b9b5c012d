#include "document/map_edits.h"

namespace qnm {

MapEdits::MapEdits(Project& project) : project_(project) {}

Rect MapEdits::PutTile(int64_t, int64_t, Layer, uint16_t, uint8_t) { return {}; }
Rect MapEdits::PutSprite(int64_t, int64_t, uint16_t) { return {}; }
Rect MapEdits::StampGroup(int64_t, int64_t, Layer, unsigned) { return {}; }
Rect MapEdits::SetGroupCell(unsigned, int64_t, int64_t, uint16_t, uint16_t) { return {}; }

}  // namespace qnm
