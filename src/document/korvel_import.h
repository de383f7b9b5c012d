#pragma once
// File > Import Korvel Map: a Korvel ".map" and its ".tle" tile file become a new project.

#include <cstdint>
#include <vector>

#include "document/document_host.h"
#include "document/project.h"
#include "document/records.h"
#include "platform/files.h"
#include "platform/port.h"

namespace qnm {

class KorvelImport {
public:
    KorvelImport(Project& project, Port& port, Files& files, DocumentHost& host)
        : project_(project), port_(port), files_(files), host_(host) {}

    // The command. When the open project is modified, asks "Close current map and lose
    // changes ?" once both files have been read. True when the project was replaced; the
    // imported project is modified (it has no file yet) and titled "QNM - noname *".
    bool ImportKorvelMap();
    // Asks for the ".map" file and reads it into korvelHeader and korvelCells; true on success.
    bool LoadKorvelMap();
    // Asks for the ".tle" file named by the map and reads it into korvelTileHeader and
    // korvelTileCells; true on success.
    bool LoadKorvelTile();
    // Rebuilds the four stores from the buffers, all together, and names the project "noname".
    bool ConvertKorvelToMap();
    // Empties the four buffers.
    void ClearKorvelData();

    KorvelMapHeader korvelHeader;
    std::vector<uint8_t> korvelCells;  // width x height x 20 bytes
    KorvelTileHeader korvelTileHeader;
    std::vector<uint8_t> korvelTileCells;  // count x width x height pixels

private:
    Project& project_;
    Port& port_;
    Files& files_;
    DocumentHost& host_;
};

}  // namespace qnm
