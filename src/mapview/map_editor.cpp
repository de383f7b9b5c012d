#include "mapview/map_editor.h"

namespace qnm {

MapEditor::MapEditor(Project& project, Port& port, MapViewHost& host, MapView& view)
    : project_(project), port_(port), host_(host), view_(view), edits_(project) {}

bool MapEditor::InsideMap(int, int) const { return false; }
int MapEditor::SelectMap(int, int) { return 0; }
int MapEditor::EditMap(int, int) { return 0; }
int MapEditor::SelectMapTile(int, int) { return 0; }
int MapEditor::SelectMapGroup(int, int) { return 0; }
int MapEditor::EditMapTile(int, int) { return 0; }
int MapEditor::EditGroupTile(int, int) { return 0; }
int MapEditor::EditMapSprite(int, int) { return 0; }
int MapEditor::EditMapGroup(int, int) { return 0; }
int MapEditor::PopUpMap(int, int) { return 0; }
void MapEditor::Toggle_Zoom() {}
void MapEditor::Toggle_Grid() {}
void MapEditor::Toggle_VFlip() {}
void MapEditor::Toggle_HFlip() {}

}  // namespace qnm
