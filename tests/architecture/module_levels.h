#pragma once
// The module table of src/README.md and the checks of the tree against it: which module may
// include which, no module cycles, every folder under src/ listed, the link lines in step.

#include <map>
#include <string>
#include <vector>

#include "source_tree.h"

namespace qnm::arch {

// One folder of the table. Folders under src/ are named without src/ and without the trailing
// slash ("export"); the programs beside src/ keep their "../" ("../cli").
struct ModuleRow {
    int level = 0;
    std::string folder;
    std::string library;
    std::vector<std::string> uses;  // folders of the same level this one may include
    int readmeLine = 0;
};

struct ModuleTable {
    std::vector<ModuleRow> rows;
    std::vector<std::string> problems;  // what is wrong with the table itself
    const ModuleRow* Find(const std::string& folder) const;
};

// Reads the first table whose header names the columns "level", "folder" and "library". A row
// may list several folders and as many libraries, comma separated ("../app, ../cli"). A folder
// allowed to include another of its own level names it after itself: "tilepane/ (uses export/)".
ModuleTable ParseModuleTable(const std::vector<std::string>& readme);

// An include from one module into another.
struct IncludeEdge {
    std::string file;  // relative to src/
    int line = 0;
    std::string target;  // as written in the #include
    std::string from;
    std::string to;
};

// The edges between different modules among files given relative to src/. An include names a
// module when its first folder is one of modules ("shell/editor.h") or when, written relative
// to the including file ("../shell/editor.h"), it lands in one.
std::vector<IncludeEdge> ModuleEdges(const std::vector<SourceFile>& files, const std::vector<std::string>& modules);

// Edges to a higher level, or to another module of the same level that the row does not name.
std::vector<std::string> LevelProblems(const ModuleTable& table, const std::vector<IncludeEdge>& edges);

// Every cycle among the modules' edges, one line each with a witness include for every step.
std::vector<std::string> CycleProblems(const std::vector<IncludeEdge>& edges);

// Folders under src/ that the table does not list, rows for folders that do not exist, and
// source files lying in src/ itself, outside every module.
std::vector<std::string> FolderProblems(const ModuleTable& table, const std::vector<std::string>& srcFolders,
                                        const std::vector<SourceFile>& srcFiles);

// Each src/ folder's CMakeLists.txt (folder -> its text) against the table: qnm_module builds the
// row's library and links only libraries the include rules would allow.
std::vector<std::string> LinkProblems(const ModuleTable& table, const std::map<std::string, std::string>& cmakeFiles);

}  // namespace qnm::arch
