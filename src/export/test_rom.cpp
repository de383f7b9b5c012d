#include "export/test_rom.h"

#include <algorithm>

#include "export/palette_lines.h"
#include "platform/bytes.h"
#include "platform/file_set.h"
#include "platform/messages.h"
#include "platform/program_paths.h"
#include "platform/text.h"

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
    const TestRomLayout at = TestRomLayoutFor(tiles.count, project_.mapData.size());
    if (at.end > kCartridgeBytes) {
        ShowError(port_, "The map doesn't fit in a 4 MB cartridge");
        return false;
    }
    // The template is read whole and the ROM is built in a temporary, which takes the chosen
    // name only once every patch is in: a failure anywhere keeps whatever file was there.
    const std::string templatePath = TemplatePath();
    const auto templ = ReadWholeFile(files_, templatePath, kMaxTemplateBytes);
    if (!templ || files_.Resolve(templatePath) == files_.Resolve(*chosen)) {
        ShowError(port_, "Can't create template Rom");
        return false;
    }
    FileSet set(files_, "", {*chosen});
    files_.NoteError(0);
    auto cantCreate = [&] {
        ShowError(port_, WithReason(Fmt("Can't create file %s", chosen->c_str()), files_.LastError()));
        return false;
    };
    OutFile* rom = set.Create(0);
    if (!rom || !rom->Write(templ->data(), templ->size()) || !rom->Finish()) return cantCreate();
    const std::string& temp = rom->TempPath();
    uint8_t header[11];
    PutBE16(header, tiles.count);
    PutBE32(header + 2, project_.mapHeader.width);
    PutBE32(header + 6, project_.mapHeader.height);
    header[10] = 2;
    // An offset past 32 bits belongs to a map the cartridge cannot hold; the template shows
    // such a map empty before it looks at the pointer.
    uint8_t pointer[4];
    PutBE32(pointer, uint32_t(std::min<uint64_t>(at.lines, 0xFFFFFFFFu)));
    if (!files_.WriteAt(temp, at.header, header, sizeof header) ||
        !files_.WriteAt(temp, at.linesPointer, pointer, sizeof pointer)) {
        ShowError(port_, WithReason("Can't open template Rom", files_.LastError()));
        return false;
    }
    writers_.NameInMessages(temp, *chosen);
    const bool patched = writers_.ExportPal(temp, at.palette) && writers_.ExportTilesData(temp, at.tiles) &&
                         writers_.ExportFieldB(temp, at.fieldB) && writers_.ExportFieldA(temp, at.fieldA) &&
                         writers_.ExportProperties(temp, at.properties) &&
                         writers_.ExportBytes(temp, at.lines, EncodeRomLines(tiles, project_.tileData));
    writers_.NameInMessages({}, {});
    if (!patched) return false;
    if (!set.Commit()) return cantCreate();
    return true;
}

}  // namespace qnm
