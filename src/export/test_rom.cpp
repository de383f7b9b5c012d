#include "export/test_rom.h"

#include <algorithm>

#include "export/palette_lines.h"
#include "platform/bytes.h"
#include "platform/messages.h"
#include "platform/program_paths.h"

#ifndef QNM_DATA_INSTALL_DIR
#error "QNM_DATA_INSTALL_DIR names the installed data folder"
#endif

namespace qnm {

TestRomLayout TestRomLayoutFor(uint64_t tileCount, uint64_t cells) {
    TestRomLayout l;
    l.fieldB = l.tiles + 32 * tileCount;
    l.fieldA = l.fieldB + 2 * cells;
    l.properties = l.fieldA + 2 * cells;
    l.lines = l.properties + 2 * cells;
    l.end = l.lines + 96 + tileCount + (tileCount & 1);
    return l;
}

std::vector<uint8_t> EncodeRomLines(const TileSetHeader& header, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out = EncodePaletteEntries(header, 16, 48);
    for (unsigned t = 0; t < header.count; ++t) out.push_back(uint8_t(ScanTileLines(header, pixels, t).ConsoleLine()));
    if (header.count & 1) out.push_back(0);
    return out;
}

TestRomBuilder::TestRomBuilder(const Project& project, Port& port, Files& files)
    : project_(project), port_(port), files_(files), writers_(project, port, files) {}

std::string TestRomBuilder::TemplatePath() const {
    if (templateOverride_) return *templateOverride_;
    const std::string besideProgram = ExecutableDir() + "qnm.dat";
    const std::string installed = std::string(QNM_DATA_INSTALL_DIR) + "/qnm.dat";
    for (const std::string& p : {besideProgram, installed})
        if (files_.Exists(p)) return p;
    return besideProgram;
}

bool TestRomBuilder::TestRom() {
    if (!project_.IsOpen()) return false;
    port_.MessageBox("At this time, only Fields can be tested.\nCheck for a future update!", "Notice",
                     Icon::Information);
    FileRequest request;
    request.title = "Save ROM as...";
    request.filters = {{"Binary file(*.bin)", "*.bin"}};
    request.defaultExtension = "bin";
    request.overwritePrompt = true;
    auto chosen = port_.SaveFileDialog(request);
    if (!chosen) return false;

    const TileSetHeader& tiles = project_.tileHeader;
    if (tiles.width != 8 || tiles.height != 8) {
        ShowError(port_, "Tiles must be 8x8");
        return false;
    }
    if (!files_.Copy(TemplatePath(), *chosen)) {
        ShowError(port_, "Can't create template Rom");
        return false;
    }
    const TestRomLayout at = TestRomLayoutFor(tiles.count, project_.mapData.size());
    uint8_t header[11];
    PutBE16(header, tiles.count);
    PutBE32(header + 2, project_.mapHeader.width);
    PutBE32(header + 6, project_.mapHeader.height);
    header[10] = 2;
    // An offset past 32 bits belongs to a map the cartridge cannot hold; the template shows
    // such a map empty before it looks at the pointer.
    uint8_t pointer[4];
    PutBE32(pointer, uint32_t(std::min<uint64_t>(at.lines, 0xFFFFFFFFu)));
    // The copy must be there already: writing must not create a file the copy did not make.
    if (!files_.Exists(*chosen) || !files_.WriteAt(*chosen, at.header, header, sizeof header) ||
        !files_.WriteAt(*chosen, at.linesPointer, pointer, sizeof pointer)) {
        ShowError(port_, "Can't open template Rom");
        return false;
    }
    int ok = writers_.ExportPal(*chosen, at.palette);
    ok &= writers_.ExportTilesData(*chosen, at.tiles);
    ok &= writers_.ExportFieldB(*chosen, at.fieldB);
    ok &= writers_.ExportFieldA(*chosen, at.fieldA);
    ok &= writers_.ExportProperties(*chosen, at.properties);
    ok &= writers_.ExportBytes(*chosen, at.lines, EncodeRomLines(tiles, project_.tileData));
    return ok != 0;
}

}  // namespace qnm
