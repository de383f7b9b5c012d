#pragma once
// The eight writers that put the project's Mega Drive forms into files. Each writes its array
// at a byte offset into a file, creating the file when it is missing and keeping every byte
// outside the written range: the test ROM patches the template's copy in its temporary this
// way. The include export instead writes its standalone layer files whole (WriteLayer), so a
// file left from an earlier, larger map keeps no stale tail.

#include <cstdint>
#include <string>
#include <vector>

#include "document/model/project.h"
#include "export/md_encoding.h"
#include "platform/files.h"
#include "platform/person.h"

namespace qnm {

class LayerWriters {
public:
    // All three outlive the writers; the project is only read.
    LayerWriters(const Project& project, Person& person, Files& files)
        : project_(project), person_(person), files_(files) {}

    // Each returns 1 when the data was written and 0 after the message "Can't create file %s"
    // (caption "Error", the system's reason on a second line) when the file could not be
    // opened or written.

    // Palette entries 0 to 15 as colour words, 32 bytes.
    int ExportPal(const std::string& path, uint64_t offset);
    // Every tile as 4-bit pixels, count x tile height x 4 bytes.
    int ExportTilesData(const std::string& path, uint64_t offset);
    // The layers, 2 bytes a cell (4 for flags and specials) in row-major order.
    int ExportFieldB(const std::string& path, uint64_t offset);
    int ExportFieldA(const std::string& path, uint64_t offset);
    int ExportSprites(const std::string& path, uint64_t offset);
    int ExportProperties(const std::string& path, uint64_t offset);
    int ExportFlags(const std::string& path, uint64_t offset);
    int ExportSpecials(const std::string& path, uint64_t offset);
    // The writer of layer, at offset.
    int ExportLayer(MdLayer layer, const std::string& path, uint64_t offset);

    // Any other block of the console's forms (the test ROM's extra tables), at offset.
    int ExportBytes(const std::string& path, uint64_t offset, const std::vector<uint8_t>& bytes);

    // Writes layer as the whole content of a temporary of the door that will become path,
    // and finishes it; false after "Can't create file %s" (path) with the system's reason on
    // a second line.
    bool WriteLayer(MdLayer layer, OutFile& file, const std::string& path);
    // Messages about path name shown instead, until the next call: a writer patching a
    // temporary names the file the temporary will become.
    void NameInMessages(const std::string& path, const std::string& shown);

private:
    int Failed(const std::string& path);

    const Project& project_;
    Person& person_;
    Files& files_;
    std::string alias_;
    std::string aliasShown_;
};

}  // namespace qnm
