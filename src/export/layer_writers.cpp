/*
 * Encodes parts of a project as console bytes and puts them into files in two ways. The Export
 * methods end in ExportBytes, which writes at an offset of a path, while WriteLayer fills a
 * temporary and finishes it. Failures of both go through Failed, which picks the name to show.
 */
#include "export/layer_writers.h"

#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

int LayerWriters::Failed(const std::string& path) {
    const std::string& shown = !alias_.empty() && path == alias_ ? aliasShown_ : path;
    ShowError(person_, WithReason(Fmt("Can't create file %s", shown.c_str()), files_.LastError()));
    return 0;
}

void LayerWriters::NameInMessages(const std::string& path, const std::string& shown) {
    // Only an exact match of path is renamed, and an empty path turns the renaming off.
    alias_ = path;
    aliasShown_ = shown;
}

int LayerWriters::ExportBytes(const std::string& path, uint64_t offset, const std::vector<uint8_t>& bytes) {
    // Resets the noted error, so the reason Failed reads afterwards is not one left by an earlier
    // operation.
    files_.NoteError(0);
    return files_.WriteAt(path, offset, bytes.data(), bytes.size()) ? 1 : Failed(path);
}

int LayerWriters::ExportPal(const std::string& path, uint64_t offset) {
    return ExportBytes(path, offset, EncodePalette(project_.tileHeader));
}

int LayerWriters::ExportTilesData(const std::string& path, uint64_t offset) {
    // A loaded tile set of odd proportions could ask for gigabytes of rows; refuse that rather
    // than fail to allocate.
    const TileSetHeader& h = project_.tileHeader;
    // Multiplied in 64 bits so the product can't wrap before the test; 1024 tiles of height 8 need
    // 1024 x 8 x 4 = 32768 bytes.
    if (uint64_t(h.count) * h.height * 4 > kMaxBlockBytes) {
        files_.NoteError(0);
        return Failed(path);
    }
    return ExportBytes(path, offset, EncodeTiles(h, project_.tileData));
}

int LayerWriters::ExportLayer(MdLayer layer, const std::string& path, uint64_t offset) {
    return ExportBytes(path, offset, EncodeLayer(project_.mapData, layer));
}

int LayerWriters::ExportFieldB(const std::string& path, uint64_t offset) {
    return ExportLayer(MdLayer::FieldB, path, offset);
}
int LayerWriters::ExportFieldA(const std::string& path, uint64_t offset) {
    return ExportLayer(MdLayer::FieldA, path, offset);
}
int LayerWriters::ExportSprites(const std::string& path, uint64_t offset) {
    return ExportLayer(MdLayer::Sprites, path, offset);
}
int LayerWriters::ExportProperties(const std::string& path, uint64_t offset) {
    return ExportLayer(MdLayer::Properties, path, offset);
}
int LayerWriters::ExportFlags(const std::string& path, uint64_t offset) {
    return ExportLayer(MdLayer::Flags, path, offset);
}
int LayerWriters::ExportSpecials(const std::string& path, uint64_t offset) {
    return ExportLayer(MdLayer::Specials, path, offset);
}

bool LayerWriters::WriteLayer(MdLayer layer, OutFile& file, const std::string& path) {
    const std::vector<uint8_t> bytes = EncodeLayer(project_.mapData, layer);
    // Finish is tried only after a successful Write, so true means that both went through.
    if (file.Write(bytes.data(), bytes.size()) && file.Finish()) return true;
    Failed(path);
    return false;
}

}  // namespace qnm
