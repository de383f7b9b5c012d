/*
 * Builds a test ROM by copying a template and overwriting blocks of the copy at offsets taken from
 * one computed layout. The command asks for a file name and hands over to WriteTestRom, which
 * first checks that the tiles and the map fit, before any file is created. It then writes the
 * template's copy, patches the header and the pointer to the lines block, and lets LayerWriters
 * fill in the palette, tiles, layers and lines. Giving the copy its chosen name has to stay the
 * last step.
 */
#include "export/test_rom.h"

#include <algorithm>

#include "document/model/palette_lines.h"
#include "platform/bytes.h"
#include "platform/files.h"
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

// The length must match what TestRomLayoutFor counts for this block: 48 colour words, one byte a
// tile and the padding, so 100 bytes for 3 tiles.
std::vector<uint8_t> EncodeRomLines(const TileSetHeader& header, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out = EncodePaletteEntries(header, 16, 48);
    for (unsigned t = 0; t < header.count; ++t) out.push_back(uint8_t(ScanTileLines(header, pixels, t).ConsoleLine()));
    if (header.count & 1) out.push_back(0);
    return out;
}

std::string FindTemplateRom(Files& files) {
    const std::string besideProgram = ExecutableDir() + "qnm.dat";
    const std::string installed = std::string(QNM_DATA_INSTALL_DIR) + "/qnm.dat";
    for (const std::string& p : {besideProgram, installed})
        if (files.Exists(p)) return p;
    // Neither file exists, but a path is still returned; reading it then fails in WriteTestRom,
    // which shows the message.
    return besideProgram;
}

// With 1600 tiles, cells naming 1540 and 1700 give 1540, because 1700 lies outside the set.
std::optional<unsigned> TileBeyondTestRom(const Project& project) {
    const unsigned count = project.tileHeader.count;
    // A set of at most 1536 tiles has no index that reaches the limit, so the cells need no scan.
    if (count <= kTestRomTileSlots) return std::nullopt;
    unsigned highest = 0;
    for (const MapCell& c : project.mapData)
        for (unsigned tile : {unsigned(c.fieldB), unsigned(c.fieldA)})
            if (tile < count && tile > highest) highest = tile;
    if (highest < kTestRomTileSlots) return std::nullopt;
    return highest;
}

void TellOnlyFieldsTested(Person& person) {
    person.MessageBox("At this time, only Fields can be tested.\nCheck for a future update!", "Notice",
                      Icon::Information);
}

TestRomBuilder::TestRomBuilder(const Project& project, Port& port, Files& files)
    : project_(project), port_(port), files_(files) {}

std::string TestRomBuilder::TemplatePath() const {
    return templateOverride_ ? *templateOverride_ : FindTemplateRom(files_);
}

bool TestRomBuilder::TestRom() {
    if (!project_.IsOpen()) return false;
    TellOnlyFieldsTested(port_);
    FileRequest request;
    request.title = "Save ROM as...";
    request.filters = {{"Binary file(*.bin)", "*.bin"}};
    request.defaultExtension = "bin";
    request.overwritePrompt = true;
    auto chosen = port_.SaveFileDialog(request);
    // Cancelling the dialog returns false without a message.
    if (!chosen) return false;
    return WriteTestRom(project_, port_, files_, *chosen, TemplatePath());
}

bool WriteTestRom(const Project& project, Person& person, Files& files, const std::string& chosen,
                  const std::string& templatePath) {
    if (!project.IsOpen()) return false;
    const TileSetHeader& tiles = project.tileHeader;
    // The layout reserves 32 bytes a tile, which is 64 pixels at 4 bits each; another tile size
    // would put every later block at the wrong offset.
    if (tiles.width != 8 || tiles.height != 8) {
        ShowError(person, "Tiles must be 8x8");
        return false;
    }
    if (const std::optional<unsigned> beyond = TileBeyondTestRom(project)) {
        ShowError(person, Fmt("The map uses tile %u; the test ROM has room for tiles 0 to %u", *beyond,
                              kTestRomTileSlots - 1));
        return false;
    }
    const TestRomLayout at = TestRomLayoutFor(tiles.count, project.mapData.size());
    // end is one past the last byte, so a layout ending exactly at 4 MB still passes.
    if (at.end > kCartridgeBytes) {
        ShowError(person, "The map doesn't fit in a 4 MB cartridge");
        return false;
    }
    // The template is read whole and the ROM is built in a temporary, which takes the chosen
    // name only once every patch is in: a failure anywhere keeps whatever file was there.
    const auto templ = ReadWholeFile(files, templatePath, kMaxTemplateBytes);
    // Resolved paths are compared, so a different spelling of the template's path doesn't let the
    // patched copy replace the template.
    if (!templ || files.Resolve(templatePath) == files.Resolve(chosen)) {
        ShowError(person, "Can't create template Rom");
        return false;
    }
    // Resets the recorded error, so the reason cantCreate adds doesn't come from an earlier
    // operation.
    files.NoteError(0);
    auto cantCreate = [&] {
        ShowError(person, WithReason(Fmt("Can't create file %s", chosen.c_str()), files.LastError()));
        return false;
    };
    std::unique_ptr<OutFile> rom = files.CreateTemp(chosen);
    if (!rom || !rom->Write(templ->data(), templ->size()) || !rom->Finish()) return cantCreate();
    const std::string& temp = rom->TempPath();
    // Built byte by byte because the fields are packed without alignment: 300 tiles on a 64 x 32
    // map give 01 2C, 00 00 00 40, 00 00 00 20, 02.
    uint8_t header[11];
    PutBE16(header, tiles.count);
    PutBE32(header + 2, project.mapData.Width());
    PutBE32(header + 6, project.mapData.Height());
    header[10] = 2;
    // An offset past 32 bits belongs to a map the cartridge cannot hold; the template shows
    // such a map empty before it looks at the pointer.
    uint8_t pointer[4];
    PutBE32(pointer, uint32_t(std::min<uint64_t>(at.lines, 0xFFFFFFFFu)));
    if (!files.WriteAt(temp, at.header, header, sizeof header) ||
        !files.WriteAt(temp, at.linesPointer, pointer, sizeof pointer)) {
        ShowError(person, WithReason("Can't open template Rom", files.LastError()));
        return false;
    }
    LayerWriters writers(project, person, files);
    // The writers work on the temporary, but the user should read the name they chose.
    writers.NameInMessages(temp, chosen);
    // The chain stops at the first writer that fails, so later blocks aren't attempted.
    const bool patched = writers.ExportPal(temp, at.palette) && writers.ExportTilesData(temp, at.tiles) &&
                         writers.ExportFieldB(temp, at.fieldB) && writers.ExportFieldA(temp, at.fieldA) &&
                         writers.ExportProperties(temp, at.properties) &&
                         writers.ExportBytes(temp, at.lines, EncodeRomLines(tiles, project.tileData));
    if (!patched) return false;
    if (!PlaceFile(files, *rom)) return cantCreate();
    return true;
}

}  // namespace qnm
