#include "mapview/map_view.h"

namespace qnm {

MapView::MapView(const Project& project, Port& port, MapViewHost& host, const TileImages& tiles,
                 const SpriteImage& sprites, const Configuration& config)
    : project_(project), port_(port), host_(host), tiles_(tiles), sprites_(sprites), config_(config) {}

void MapView::InitDrawMap() {}
void MapView::ResizeDrawMap() {}
void MapView::ResetMap(int) {}
void MapView::RedrawMap(int) {}
void MapView::RedrawCells(const Rect&, int) {}
void MapView::ShowMap() {}
void MapView::RefreshMap(Surface&, const Rect&) const {}
void MapView::FillTrans(Surface&) const {}
void MapView::DrawFieldB(Surface&) const {}
void MapView::DrawFieldA(Surface&) const {}
void MapView::DrawSprites(Surface&) const {}
void MapView::DrawGroups(Surface&) const {}
void MapView::DrawGrid(Surface&) const {}
Point MapView::Extent() const { return {}; }
int MapView::CellWidth() const { return 0; }
int MapView::CellHeight() const { return 0; }

}  // namespace qnm
