// quenmark-cli render --console: the console's view of a project written as a BMP file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bmp_reader.h"
#include "document/model/project.h"
#include "export/console_render.h"
#include "fixtures.h"
#include "platform/files.h"

namespace qnm::test {
namespace {

// MakeProject builds the project in memory and saves it under the stem "p"; Cli then renders those
// files in a separate process. The in-memory copy stays in project, so a test can hold the CLI's
// picture against ConsoleRender over the same data.
class ConsoleCliTest : public ::testing::Test {
public:
    // A 5 x 3 map over four tiles whose colour 0 pixels let Field B and the backdrop through,
    // with flips on both layers and an index beyond the set.
    void MakeProject() {
        TileSetHeader th = Project::NewTileHeader();
        th.count = 4;
        th.width = 8;
        th.height = 8;
        th.palette = TestPalette();
        std::vector<uint8_t> pixels(4 * 64);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i % 3 == 0) ? 0 : (i * 5 + i / 64) % 16);
        project.ReplaceTiles(th, pixels);
        std::vector<MapCell> cells(15);
        for (uint16_t i = 0; i < 15; ++i) {
            // Indices run from 0 to 4 while the set holds 0 to 3, so cell 4 names a tile beyond
            // it; Field A reaches 4 the same way, first at cell 2.
            cells[i].fieldB = uint16_t(i % 5);
            cells[i].fieldA = uint16_t((i * 2) % 6);
            // Field A's bits are in the high byte and Field B's in the low one, counting at
            // different rates so the two differ in most cells: cell 6 gets 2 for A and 1 for B,
            // 0x0201.
            cells[i].prop = uint16_t(((i % 4) << 8) | ((i / 4) % 4));
        }
        project.ReplaceMap(Project::NewMapHeader(5, 3), *MapGrid::FromCells(5, 3, cells));
        Save(dir / "p");
    }

    void Save(const std::string& stem) const {
        Bytes map(MapHeader::kSize + project.mapData.size() * MapCell::kSize);
        project.mapHeader().Write(map.data());
        for (size_t i = 0; i < project.mapData.size(); ++i)
            project.mapData[i].Write(map.data() + MapHeader::kSize + i * MapCell::kSize);
        Bytes tiles(TileSetHeader::kSize);
        project.tileHeader.Write(tiles.data());
        tiles.insert(tiles.end(), project.tileData.begin(), project.tileData.end());
        // One buffer serves both count files, each written out before the next header goes over
        // it; no records follow either header.
        Bytes count(CountHeader::kSize);
        WriteFile(stem + ".qnm", map);
        WriteFile(stem + ".qnt", tiles);
        Project::NewCountHeader("QNO").Write(count.data());
        WriteFile(stem + ".qno", count);
        Project::NewCountHeader("QNG").Write(count.data());
        WriteFile(stem + ".qng", count);
    }

    // Returns the exit code, or -1 when the shell did not exit normally. The arguments reach the
    // shell as they are, so callers quote their own paths. Each run overwrites cli.log, so Log()
    // gives the output of the last run only.
    int Cli(const std::string& args) const {
        const std::string command = std::string("'") + QNM_CLI + "' " + args + " > '" + (dir / "cli.log") + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const {
        const Bytes b = ReadFile(dir / "cli.log");
        return std::string(b.begin(), b.end());
    }

    TempDir dir;
    Project project;
};

TEST_F(ConsoleCliTest, WritesTheWholeMapAsTheConsoleShowsIt) {
    MakeProject();
    ASSERT_EQ(Cli("render '" + (dir / "p") + "' --out '" + (dir / "c.bmp") + "' --console"), 0) << Log();
    const std::optional<Surface> picture = ReadBmp32(dir / "c.bmp");
    ASSERT_TRUE(picture);
    const Surface want = ConsoleRender(project).RenderMap();
    // 5 x 3 cells of 8 x 8 pixels.
    ASSERT_EQ(picture->Width(), 40);
    ASSERT_EQ(picture->Height(), 24);
    EXPECT_TRUE(*picture == want);
}

// Each tab shows its plane alone (the same map with the other plane emptied), and zooms 3 and
// 4 enlarge the zoom-2 picture cell by cell: pixel x shows zoom-2 pixel x * 2 / zoom.
TEST_F(ConsoleCliTest, EachTabAndZoomShowsItsPlanesEnlargedAsTheWindowDoes) {
    MakeProject();
    const struct {
        const char* tab;
        bool fieldA, fieldB;
    } tabs[] = {{"combined", true, true}, {"fieldB", false, true}, {"fieldA", true, false}};
    for (const auto& t : tabs) {
        Project alone;
        alone.ReplaceTiles(project.tileHeader, project.tileData);
        std::vector<MapCell> cells(project.mapData.begin(), project.mapData.end());
        // Index 0 empties a plane because tile 0 is never drawn. The prop word is left whole, so
        // the plane that remains keeps its flips.
        for (MapCell& c : cells) {
            if (!t.fieldA) c.fieldA = 0;
            if (!t.fieldB) c.fieldB = 0;
        }
        alone.ReplaceMap(Project::NewMapHeader(5, 3), *MapGrid::FromCells(5, 3, cells));
        const Surface plane = ConsoleRender(alone).RenderMap();
        ASSERT_EQ(plane.Width(), 40);
        for (int zoom = 1; zoom <= 4; ++zoom) {
            SCOPED_TRACE(std::string(t.tab) + " zoom " + std::to_string(zoom));
            ASSERT_EQ(Cli("render '" + (dir / "p") + "' --out '" + (dir / "z.bmp") + "' --console --tab " + t.tab +
                          " --zoom " + std::to_string(zoom)),
                      0)
                << Log();
            const std::optional<Surface> picture = ReadBmp32(dir / "z.bmp");
            ASSERT_TRUE(picture);
            ASSERT_EQ(picture->Width(), 40 * zoom);
            ASSERT_EQ(picture->Height(), 24 * zoom);
            // Mismatches are counted so that a bad picture gives one failure, not one for each
            // pixel. Both divisions truncate: at zoom 3, x = 5 gives zoom-2 pixel 10 / 3 = 3, then
            // map pixel 3 / 2 = 1.
            int wrong = 0;
            for (int y = 0; y < picture->Height(); ++y)
                for (int x = 0; x < picture->Width(); ++x)
                    if (picture->GetPixel(x, y) != plane.GetPixel(x * 2 / zoom / 2, y * 2 / zoom / 2)) ++wrong;
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST_F(ConsoleCliTest, RefusesTheOptionsTheConsoleHasNot) {
    MakeProject();
    // Zooms 0 and 5 lie just outside the accepted 1 to 4, and 22 would pass if only its first
    // digit were read.
    for (const char* extra : {"--grid", "--tab sprites", "--tab group:0", "--zoom 5", "--zoom 0", "--zoom 22"}) {
        SCOPED_TRACE(extra);
        EXPECT_EQ(Cli("render '" + (dir / "p") + "' --out '" + (dir / "x.bmp") + "' --console " + extra), 2) << Log();
        EXPECT_FALSE(FileExists(dir / "x.bmp"));
    }
}

TEST_F(ConsoleCliTest, AMissingProjectFailsWithoutWritingAFile) {
    // Status 1 is for a project that cannot be loaded, as against 2 for refused options.
    EXPECT_EQ(Cli("render '" + (dir / "none") + "' --out '" + (dir / "x.bmp") + "' --console"), 1);
    EXPECT_FALSE(FileExists(dir / "x.bmp"));
}

}  // namespace
}  // namespace qnm::test
