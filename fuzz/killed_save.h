#pragma once
// What the journal target starts from, shared with the seed writer so that its seeds name the
// very temporaries the target plants: project "/j" saved whole, and beside it the complete
// temporaries a killed save of a newer version left (named as this program names them), a
// temporary of the same kind that belongs to another user, a damaged objects file already kept
// aside, and a file outside the project that nothing may touch.

#include <cstdlib>
#include <string>
#include <vector>

#include "fake_port.h"
#include "fixtures.h"
#include "memory_files.h"
#include "platform/file_set.h"
#include "platform/save_journal.h"
#include "shell/editor.h"

namespace qnm::fuzz {

inline const char* const kProjectFiles[] = {"j.qnm", "j.qnt", "j.qno", "j.qng"};
// Another user's temporary of the map file, and a file outside the project.
inline const std::string kForeignTemp = "/" + TempNameFor("j.qnm", "f000");
inline const std::string kOutside = "/elsewhere/precious";

// The four files of a small project at stem, its map's first cell holding tile.
inline void WriteProject(test::MemoryFiles& files, const std::string& stem, uint16_t tile) {
    test::FakePort port;
    Editor maker(port, files);
    maker.Start();
    files.files["/t.qnt"] = test::QntFile(2);
    if (!maker.newMap.CreateMap(3, 2, "/t.qnt")) std::abort();
    maker.project.Cell(0, 0).fieldB = tile;
    maker.project.mapName = stem;
    if (!maker.projectFiles.Save()) std::abort();
}

// Plants everything above; the journal the killed save stored, its entries naming the
// temporaries relative to "/", as a save stores them.
inline std::vector<JournalEntry> PlantKilledSave(test::MemoryFiles& files) {
    WriteProject(files, "/j", 1);
    WriteProject(files, "/k", 2);
    std::vector<JournalEntry> entries;
    for (int i = 0; i < 4; ++i) {
        const std::string name = kProjectFiles[i];
        const std::string temp = TempNameFor(name, "000" + std::to_string(i));
        const std::vector<uint8_t>& bytes = files.files["/k" + name.substr(1)];
        files.files["/" + temp] = bytes;
        entries.push_back({temp, name, "", bytes.size()});
        files.files.erase("/k" + name.substr(1));
    }
    files.files[kForeignTemp] = files.files["/" + entries[0].temp];
    files.foreign.insert(kForeignTemp);
    files.files["/j.qno.damaged"] = {'Q', 'N', 'O', 0, 9};
    files.files[kOutside] = {4, 2};
    return entries;
}

}  // namespace qnm::fuzz
