#include "shell/window_layout.h"

#include <algorithm>

namespace qnm {
namespace {

// Dialog units to pixels for the design's font, rounded as the dialog manager does.
int ToPixelsX(int du) { return (du * 6 + 2) / 4; }
int ToPixelsY(int du) { return (du * 13 + 4) / 8; }

Rect FromDialogUnits(int x, int y, int w, int h) {
    return {ToPixelsX(x), ToPixelsY(y), ToPixelsX(x + w), ToPixelsY(y + h)};
}

}  // namespace

Rect WindowLayout::FirstPlace(Part part) {
    switch (part) {
        case Part::MapTabs: return FromDialogUnits(141, 0, 250, 15);
        case Part::MapScrollV: return FromDialogUnits(377, 14, 13, 236);
        case Part::MapScrollH: return FromDialogUnits(141, 250, 237, 13);
        case Part::MapView: return FromDialogUnits(142, 15, 235, 232);
        case Part::PaneTabs: return FromDialogUnits(1, 247, 138, 15);
        case Part::PaneScroll: return FromDialogUnits(127, 132, 13, 113);
        case Part::TilePane: return FromDialogUnits(0, 133, 125, 112);
        // The row the design gave the first three buttons, now shared by five narrower ones.
        case Part::InfoButton:
        case Part::EditButton:
        case Part::DeleteButton:
        case Part::SelectButton:
        case Part::FillButton: {
            const Rect row = FromDialogUnits(3, 160, 30, 16);
            const int left = kFirstButtonLeft + (int(part) - int(Part::InfoButton)) * kButtonStep;
            return {left, row.top, left + kButtonWidth, row.bottom};
        }
        // The pop-up sits at the client origin.
        case Part::Popup: return {0, 0, 200, 250};
        case Part::PopupView: return {5, 5, 195, 211};
        case Part::PopupUpDown: return {5, 215, 20, 237};
        case Part::PopupLabel: return {23, 218, 173, 234};
        case Part::Overview: return {};
        // Between the left column and the map, the client's whole height.
        case Part::Splitter: return {kLeftColumn, 0, kLeftColumn + kSplitterWidth, 566};
        case Part::Count: break;
    }
    return {};
}

WindowLayout::WindowLayout() {
    for (size_t i = 0; i < rects_.size(); ++i) rects_[i] = FirstPlace(Part(i));
}

int WindowLayout::WidestLeftColumn(int clientWidth) {
    return std::max(kLeftColumn, clientWidth - kSplitterWidth - kSmallestMapWidth);
}

void WindowLayout::Place(Point client, int s, int leftColumn, bool overview) {
    client_ = client;
    leftColumn_ = std::clamp(leftColumn, kLeftColumn, WidestLeftColumn(client.x));
    const int column = leftColumn_, mapLeft = MapLeft();
    auto at = [this](Part p) -> Rect& { return rects_[size_t(p)]; };
    // The overview's column at the right edge, from the top to the bottom; the map's parts
    // place themselves as if the client ended at its left.
    const int panel = overview ? std::clamp(client.x - mapLeft - 4 * s, 0, kOverviewWidth) : 0;
    at(Part::Overview) = panel > 0 ? Rect{client.x - panel, 0, client.x, client.y} : Rect{};
    const int clientRight = client.x - panel;
    at(Part::Splitter) = {column, 0, mapLeft, client.y};
    // The map strip from the splitter to the right edge, its top and bottom kept; where the
    // client is narrower than its left edge its right edge stays where it is.
    Rect& tabs = at(Part::MapTabs);
    tabs = {mapLeft, tabs.top, clientRight >= mapLeft ? clientRight : std::max(tabs.right, mapLeft), tabs.bottom};
    // The tile strip at the bottom of the left column, keeping its height, never above 300 + 3 S.
    Rect& paneTabs = at(Part::PaneTabs);
    const int h = paneTabs.Height();
    int top = client.y - h;
    if (top < kTilePaneTop + 3 * s) top = kTilePaneTop + 3 * s;
    paneTabs = {paneTabs.left, top, column, top + h};
    // The map's bars along the right and bottom edges, never narrower than their arrows.
    const int right = clientRight < mapLeft + s ? mapLeft + s : clientRight;
    at(Part::MapScrollV) = {right - s, tabs.bottom, right, client.y - s};
    const int barRight = clientRight - s > mapLeft + 3 * s ? clientRight - s : mapLeft + 3 * s;
    at(Part::MapScrollH) = {mapLeft, client.y - s, barRight, client.y};
    at(Part::PaneScroll) = {column - s, kTilePaneTop, column, paneTabs.top};
    // The map view below its strip and left of its vertical bar; the tile pane left of its bar.
    const Rect& bar = at(Part::MapScrollV);
    at(Part::MapView) = {tabs.left, tabs.bottom, bar.left, bar.bottom};
    const Rect& paneBar = at(Part::PaneScroll);
    Rect& pane = at(Part::TilePane);
    pane = {pane.left, paneBar.top, paneBar.left, paneBar.bottom};
}

}  // namespace qnm
