// A long run of what a person does with a large project: a few hundred thousand random clicks
// and drags on every map tab and in every tile-pane tab and edit mode, picks, flips, zoom and
// grid toggles, scrolling, sprites added and deleted, groups made and stamped. Every few
// thousand steps the project is saved and loaded back, and the stores must equal what was
// saved. Not a timed test: it prints what it did and exits non-zero on the first difference.
//   bench_longrun [steps] [seed]

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>

#include "document/dialogs/new_group_dialog.h"
#include "document/model/default_objects.h"
#include "fake_port.h"
#include "fixtures.h"
#include "memory_files.h"
#include "platform/ids.h"
#include "project_compare.h"
#include "shell/editor.h"
#include "window_input.h"

using namespace qnm;

namespace {

class LongRun {
public:
    explicit LongRun(uint32_t seed) : rng_(seed), editor_(port_, files_), input_(editor_) {
        files_.files["/tiles.qnt"] = test::QntFile(200);
        files_.files["/s0.bmp"] = DefaultObject(0);
        files_.files["/s1.bmp"] = DefaultObject(1);
        editor_.Start();
        if (!editor_.newMap.CreateMap(255, 255, "/tiles.qnt")) Fail("no new map");
        editor_.project.mapName = "/long";
    }

    void Step() {
        const int what = Pick(100);
        if (what < 45) ClickMap(Pick(4) == 0);
        else if (what < 52) ClickTiles();
        else if (what < 60) {
            // The value tabs paint a new number now and then.
            editor_.SelectMapTab(Pick(kFixedMapTabs));
            if (Pick(2) == 0) editor_.SetValue(uint32_t(rng_()));
        } else if (what < 66) editor_.SelectPaneTab(PaneTab(Pick(4)));
        else if (what < 70) editor_.SetMode(EditMode(1 + Pick(3)));
        else if (what < 73) editor_.Command(Pick(2) ? kCmdVerticalFlip : kCmdHorizontalFlip);
        else if (what < 75) editor_.Command(kCmdZoom);
        else if (what < 77) editor_.Command(kCmdShowGrid);
        else if (what < 83) editor_.Command(Pick(2) ? kCmdKeypadPlus : kCmdKeypadMinus);
        else if (what < 88) Scroll();
        else if (what < 91) AddSprite();
        else if (what < 93) editor_.Command(kCmdDeleteSprite);
        else if (what < 95) AddGroup();
        else if (what < 97) editor_.Command(kCmdEditGroup);
        else ClickMap(true);
        ++steps_;
    }

    // Saves, loads back and compares; false on a difference.
    bool SaveAndReload() {
        const Project saved = editor_.project;
        if (!editor_.projectFiles.Save()) return Fail("save failed");
        if (!editor_.projectFiles.LoadStem("/long", "long")) return Fail("reload failed");
        const std::string diff = test::CompareStores(saved, editor_.project);
        if (!diff.empty()) return Fail("the " + diff + " store changed through save and load");
        ++reloads_;
        return true;
    }

    int steps() const { return steps_; }
    int reloads() const { return reloads_; }
    const Project& project() const { return editor_.project; }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Fail(const std::string& why) {
        std::cerr << "step " << steps_ << ": " << why << "\n";
        std::exit(1);
    }
    Point InRect(const Rect& r) {
        if (r.Empty()) return {r.left, r.top};
        return {r.left + Pick(r.Width()), r.top + Pick(r.Height())};
    }
    void ClickMap(bool drag) {
        const Point p = InRect(editor_.layout[Part::MapView]);
        const bool ctrl = Pick(10) == 0;
        input_.Press(p, ctrl);
        if (!drag) return;
        Point q = p;
        for (int i = 0, n = 1 + Pick(30); i < n; ++i) {
            q.x += Pick(9) - 4;
            q.y += Pick(9) - 4;
            input_.Move(q, true, ctrl);
        }
    }
    void ClickTiles() {
        input_.Press(InRect(editor_.layout[Part::TilePane]));
    }
    // One of the three scroll bars: a line or a page back or on, the thumb dragged to a position,
    // or one of the actions that move nothing (to the top, to the bottom, the end of a scroll).
    void Scroll() {
        enum Bar { MapAcross, MapDown, Pane };
        enum Action { LineBack, LineOn, PageBack, PageOn, ThumbAt, ThumbTrack, Top, Bottom, EndScroll };
        const Bar bar = Bar(Pick(3));
        const Action action = Action(Pick(9));
        const int pos = Pick(300);
        if (bar == Pane) {
            if (action == LineBack || action == PageBack) editor_.ScrollPane(-1);
            else if (action == LineOn || action == PageOn) editor_.ScrollPane(1);
            else if (action == ThumbAt || action == ThumbTrack) editor_.ScrollPane(0);
            return;
        }
        const bool across = bar == MapAcross;
        const int page = editor_.MapScrollBar(across).page;
        int by = 0;
        switch (action) {
            case LineBack: by = -1; break;
            case LineOn: by = 1; break;
            case PageBack: by = -page; break;
            case PageOn: by = page; break;
            case ThumbAt:
            case ThumbTrack:
                if (across) editor_.ScrollMapTo(pos, std::nullopt);
                else editor_.ScrollMapTo(std::nullopt, pos);
                return;
            case Top:
            case Bottom:
            case EndScroll: return;
        }
        if (across) editor_.ScrollMap(by, 0);
        else editor_.ScrollMap(0, by);
    }
    void AddSprite() {
        if (editor_.project.objects.Count() > 40) return;
        editor_.SelectPaneTab(PaneTab::Sprites);
        port_.fileAnswers.push_back(Pick(2) ? "/s0.bmp" : "/s1.bmp");
        editor_.Command(kCmdAddSprite);
    }
    void AddGroup() {
        if (editor_.project.groupHeader.count > 30) return;
        editor_.SelectPaneTab(PaneTab::Groups);
        port_.dialogScripts.push_back({DialogStep::Text(kNewGroupWidth, std::to_string(1 + Pick(6))),
                                       DialogStep::Text(kNewGroupHeight, std::to_string(1 + Pick(6))),
                                       DialogStep::Click(kDialogOk)});
        editor_.Command(kCmdAddGroup);
    }

    std::mt19937 rng_;
    test::FakePort port_;
    test::MemoryFiles files_;
    Editor editor_;
    test::WindowInput input_;
    int steps_ = 0;
    int reloads_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::atoi(argv[1]) : 300000;
    const uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
    const auto start = std::chrono::steady_clock::now();
    LongRun run(seed);
    while (run.steps() < steps) {
        run.Step();
        if (run.steps() % 3000 == 0) run.SaveAndReload();
    }
    run.SaveAndReload();
    size_t tiles = 0, sprites = 0, values = 0;
    for (const MapCell& c : run.project().mapData) {
        tiles += (c.fieldA != 0) + (c.fieldB != 0);
        sprites += c.sprite != 0;
        values += (c.flags != 0) + (c.specials != 0);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << run.steps() << " steps, " << run.reloads() << " save-and-reload checks passed in " << seconds
              << " s; the map ends with " << tiles << " tiles, " << sprites << " sprites, " << values << " values, "
              << run.project().objects.Count() << " objects, " << run.project().groupHeader.count << " groups\n";
    return 0;
}
