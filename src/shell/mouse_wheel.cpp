#include "shell/mouse_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/ids.h"
#include "shell/input_codes.h"

namespace qnm {
namespace {
constexpr int kNotch = 120;
}  // namespace

MouseWheel::MouseWheel(Port& port, MapView& view, MapEditor& editor, TilePane& pane, ScrollBars& bars,
                       Settings& settings)
    : port_(port), view_(view), editor_(editor), pane_(pane), bars_(bars), settings_(settings) {}

void MouseWheel::OnWheel(unsigned keys, int x, int y, int delta, bool horizontal) {
    const bool overMap = editor_.InsideMap(x, y), overPane = pane_.InsideTiles(x, y);
    if (!overMap && !overPane) return;
    int& rest = remainder_[horizontal ? 1 : 0];
    rest += delta;
    const int notches = rest / kNotch;
    rest -= notches * kNotch;
    if (notches == 0) return;
    if (overMap) {
        if (keys & kMkControl) {
            ZoomMapAt(x, y, view_.Zoom() + notches);
        } else if ((keys & kMkShift) || horizontal) {
            bars_.ScrollMapH(kSbThumbPosition, bars_.GetScrollMapH() - notches * kCellsPerNotch, kScrollMapH);
        } else {
            bars_.ScrollMapV(kSbThumbPosition, bars_.GetScrollMapV() - notches * kCellsPerNotch, kScrollMapV);
        }
        return;
    }
    if (keys & kMkControl) {
        pane_.SetZoom(pane_.Zoom() + notches);
        settings_.tileZoom = pane_.Zoom();
    } else if (!horizontal) {
        for (int i = 0; i < std::abs(notches); ++i) bars_.ScrollTile(notches > 0 ? kSbLineUp : kSbLineDown, 0, kScrollTile);
    }
}

void MouseWheel::ZoomMapAt(int x, int y, int level) {
    level = std::clamp(level, 1, 4);
    if (level == view_.Zoom() || view_.ScreenCellWidth() == 0 || view_.ScreenCellHeight() == 0) return;
    const Rect view = port_.Control(kDrawMap).rect;
    const double vx = x - view.left, vy = y - view.top;
    // The point of the map under the pointer, in cells, before and after.
    const double cellX = bars_.GetScrollMapH() + vx / view_.ScreenCellWidth();
    const double cellY = bars_.GetScrollMapV() + vy / view_.ScreenCellHeight();
    editor_.SetZoomLevel(level);
    const int left = int(std::lround(cellX - vx / view_.ScreenCellWidth()));
    const int top = int(std::lround(cellY - vy / view_.ScreenCellHeight()));
    bars_.ScrollMapH(kSbThumbPosition, std::max(left, 0), kScrollMapH);
    bars_.ScrollMapV(kSbThumbPosition, std::max(top, 0), kScrollMapV);
}

}  // namespace qnm
