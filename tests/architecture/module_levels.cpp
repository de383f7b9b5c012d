/*
 * Checks the folders of src/ against the levels that the module table in src/README.md gives them.
 * ParseModuleTable reads the table into rows and ModuleEdges turns includes into edges between
 * modules; the checks then work on those two results and share no other state. LevelProblems
 * judges includes and LinkProblems judges the CMake link lists by one common rule, Forbidden.
 * CycleProblems looks at the edges alone, so it also finds a cycle between modules of one level
 * that name each other. The checks return their findings as message texts, and an empty list means
 * nothing was found.
 */
#include "module_levels.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

namespace qnm::arch {

// Folders are compared as stored, without a trailing slash. The pointer leads into rows and does
// not survive a row being added, so keep it only once the table is complete.
const ModuleRow* ModuleTable::Find(const std::string& folder) const {
    for (const auto& row : rows)
        if (row.folder == folder) return &row;
    return nullptr;
}

namespace {

// Backticks go along with the blanks, so a cell written as Markdown code reads like a plain one.
// Only the ends are trimmed.
std::string Trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '`'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// Empty parts are kept, so positions hold: "a,,b" gives three parts and an empty text gives one
// empty part. Columns are found by index and folders are paired with libraries by index, and both
// rely on this.
std::vector<std::string> Split(std::string_view s, char by) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = s.find(by, start);
        parts.push_back(Trimmed(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// "export/" -> "export", "../cli" stays "../cli".
std::string FolderName(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

// The cells of a table line "| a | b |" -> {"a", "b"}.
std::vector<std::string> Cells(std::string_view line) {
    std::string_view inner = line;
    // Removes the leading bar unchecked, so the line must start with '|'; both callers test that
    // first.
    inner.remove_prefix(1);
    // The closing bar is optional. Left in place it would add an empty cell at the end.
    if (inner.ends_with('|')) inner.remove_suffix(1);
    return Split(inner, '|');
}

std::string Where(int readmeLine) {
    return "src/README.md:" + std::to_string(readmeLine) + ": ";
}

}  // namespace

// Works in three steps: find the header line, read the rows up to the end of the table, then check
// the "uses" lists against the complete table. A row that cannot be read is reported and skipped,
// so the rows after it are still read and one run shows all the problems.
ModuleTable ParseModuleTable(const std::vector<std::string>& readme) {
    ModuleTable table;
    // -1 stands for a column not found yet. The header decides the positions, so the columns may
    // come in any order and have others between them.
    int levelColumn = -1, folderColumn = -1, libraryColumn = -1;
    size_t i = 0;
    for (; i < readme.size(); ++i) {
        if (!Trimmed(readme[i]).starts_with('|')) continue;
        const auto cells = Cells(Trimmed(readme[i]));
        for (size_t c = 0; c < cells.size(); ++c) {
            if (cells[c] == "level") levelColumn = static_cast<int>(c);
            if (cells[c] == "folder") folderColumn = static_cast<int>(c);
            if (cells[c] == "library") libraryColumn = static_cast<int>(c);
        }
        if (levelColumn >= 0 && folderColumn >= 0 && libraryColumn >= 0) break;
        // All three names must stand in one line. Without this reset, words from rows of different
        // tables could add up to a header.
        levelColumn = folderColumn = libraryColumn = -1;
    }
    // The loop leaves i at the size only when no header line ended it early.
    if (i == readme.size()) {
        table.problems.push_back(
            "src/README.md has no module table: keep a table with the columns | level | folder | library | there, "
            "one row per folder under src/");
        return table;
    }
    // The cells a row must have for its three columns to be indexed: with level, folder and
    // library at 0, 1 and 2 that is 3.
    const size_t needed = static_cast<size_t>(std::max({levelColumn, folderColumn, libraryColumn})) + 1;
    for (++i; i < readme.size(); ++i) {
        const std::string line = Trimmed(readme[i]);
        if (!line.starts_with('|')) break;  // the table ends at its first other line
        const int lineNo = static_cast<int>(i + 1);
        const auto cells = Cells(line);
        if (!cells.empty() && cells[0].find_first_not_of("-: ") == std::string::npos) continue;  // |---|---|
        if (cells.size() < needed) {
            table.problems.push_back(Where(lineNo) +
                                     "the row has too few cells: give it a level, a folder and a library");
            continue;
        }
        int level = -1;
        std::istringstream levelText(cells[levelColumn]);
        // The eof test refuses text after the number: "2x" reads as 2 but leaves the x. A negative
        // level parses and is refused by the last condition.
        if (!(levelText >> level) || !levelText.eof() || level < 0) {
            table.problems.push_back(Where(lineNo) + "level \"" + cells[levelColumn] +
                                     "\" is not a number: write the module's level as 0, 1, 2...");
            continue;
        }
        // "tilepane/ (uses export/, mapview/)": the folders, then those of the same level they may use.
        std::string folderCell = cells[folderColumn];
        std::vector<std::string> uses;
        // For "tilepane/ (uses export/, mapview/)" inside becomes "uses export/, mapview/", the
        // five characters of "uses " are cut off, uses becomes {"export", "mapview"} and
        // "tilepane/ " remains as the folder cell.
        if (const size_t open = folderCell.find('('); open != std::string::npos) {
            const size_t close = folderCell.find(')', open);
            std::string inside =
                Trimmed(folderCell.substr(open + 1, close == std::string::npos ? close : close - open - 1));
            // A bracket without its end is caught only here, which is why the substr above takes
            // npos as its length in that case.
            if (close == std::string::npos || !inside.starts_with("uses ")) {
                table.problems.push_back(Where(lineNo) + "cannot read \"" + folderCell +
                                         "\": write the same-level folders a folder may use as \"a/ (uses b/, c/)\"");
                continue;
            }
            for (auto& used : Split(std::string_view(inside).substr(5), ','))
                if (!used.empty()) uses.push_back(FolderName(used));
            // Everything from the bracket on is dropped, so a row's folders must all be listed
            // before it.
            folderCell = folderCell.substr(0, open);
        }
        const auto folders = Split(folderCell, ',');
        const auto libraries = Split(cells[libraryColumn], ',');
        // Folders and libraries are paired by position, so unequal counts leave no way to tell
        // which belongs to which.
        if (libraries.size() != folders.size()) {
            table.problems.push_back(Where(lineNo) + "the row lists " + std::to_string(folders.size()) +
                                     " folder(s) and " + std::to_string(libraries.size()) +
                                     " libraries: give each folder its library, in the same order");
            continue;
        }
        // One row may list several folders. They share its level and its "uses" list, and each
        // becomes a ModuleRow of its own.
        for (size_t f = 0; f < folders.size(); ++f) {
            const std::string folder = FolderName(folders[f]);
            if (folder.empty() || libraries[f].empty()) {
                table.problems.push_back(Where(lineNo) + "a folder or library is empty: fill both cells");
                continue;
            }
            // The first listing wins, which keeps folder names unique in the table, as Find
            // expects.
            if (table.Find(folder)) {
                table.problems.push_back(Where(lineNo) + folder + "/ is listed twice: keep one row for it");
                continue;
            }
            table.rows.push_back({level, folder, libraries[f], uses, lineNo});
        }
    }
    // Done after all rows are read, because a row may name a folder listed further down. A row
    // with a problem here stays in the table.
    for (const auto& row : table.rows)
        for (const auto& used : row.uses) {
            const ModuleRow* other = table.Find(used);
            if (!other)
                table.problems.push_back(Where(row.readmeLine) + row.folder + "/ uses " + used +
                                         "/, which the table does not list: name only folders of the table");
            else if (other->level != row.level)
                table.problems.push_back(
                    Where(row.readmeLine) + row.folder + "/ names " + used + "/ (level " +
                    std::to_string(other->level) + ") among the folders it uses, but only folders of its own level " +
                    std::to_string(row.level) + " belong there: drop it (lower levels need no mention)");
        }
    return table;
}

// Gives one edge per include rather than one per pair of modules, so that each offending include
// can be reported with its own line. A file belongs to the module named by the first folder of its
// path, however deep it lies.
std::vector<IncludeEdge> ModuleEdges(const std::vector<SourceFile>& files, const std::vector<std::string>& modules) {
    const std::set<std::string> known(modules.begin(), modules.end());
    std::vector<IncludeEdge> edges;
    for (const auto& file : files) {
        const size_t slash = file.path.find('/');
        if (slash == std::string::npos) continue;  // not in a module; FolderProblems names it
        const std::string from = file.path.substr(0, slash);
        for (const auto& include : IncludesOf(file.lines)) {
            std::string path = include.target;
            // Relative targets are resolved from the including file's folder; others are read as
            // paths from src/. In export/png/a.cpp, "../../platform/ids.h" becomes
            // "platform/ids.h" and so leads to platform.
            if (path.starts_with("./") || path.starts_with("../")) path = Normalized(FolderOf(file.path) + "/" + path);
            const size_t first = path.find('/');
            if (first == std::string::npos) continue;  // beside the including file
            const std::string to = path.substr(0, first);
            // Drops includes within one module, and those whose first folder is not among the
            // given modules, such as the headers of outside libraries.
            if (to != from && known.count(to)) edges.push_back({file.path, include.line, include.target, from, to});
        }
    }
    return edges;
}

namespace {

// Why a module may not use another, or nothing when it may.
std::optional<std::string> Forbidden(const ModuleTable& table, const std::string& from, const std::string& to) {
    const ModuleRow* a = table.Find(from);
    const ModuleRow* b = table.Find(to);
    if (!a || !b) return std::nullopt;  // an unlisted folder is reported on its own
    const std::string la = std::to_string(a->level), lb = std::to_string(b->level);
    // Comes before the check of the "uses" list, so naming a higher module there does not permit
    // its use.
    if (b->level > a->level)
        return from + "/ (level " + la + ") uses " + to + "/ (level " + lb +
               "), a higher level. A module uses only lower levels: move what " + from + "/ needs down to level " + la +
               " or below, or let " + from + "/ declare an interface that " + to +
               "/ implements (as the Editor implements DocumentHost)";
    // The permission goes one way: a row "a/ (uses b/)" lets a include b, while b needs an entry
    // of its own to include a.
    if (b->level == a->level && std::find(a->uses.begin(), a->uses.end(), to) == a->uses.end())
        return from + "/ and " + to + "/ are both at level " + la + " and the row of " + from +
               "/ in src/README.md does not name " + to + "/. Move the shared part to a lower level or, if " + from +
               "/ is meant to use " + to + "/, write \"" + from + "/ (uses " + to + "/)\" in its row";
    return std::nullopt;
}

}  // namespace

std::vector<std::string> LevelProblems(const ModuleTable& table, const std::vector<IncludeEdge>& edges) {
    std::vector<std::string> problems;
    for (const auto& edge : edges)
        if (auto why = Forbidden(table, edge.from, edge.to))
            problems.push_back("src/" + edge.file + ":" + std::to_string(edge.line) + ": #include \"" + edge.target +
                               "\": " + *why);
    return problems;
}

// Searches depth first and keeps the modules from the start to the current one in path. An edge to
// a module still on that path closes a cycle. Finished modules are not entered again, so a graph
// with cycles yields at least one of them, though not necessarily every one.
std::vector<std::string> CycleProblems(const std::vector<IncludeEdge>& edges) {
    // from -> to -> the first include that makes the edge, kept as the witness.
    std::map<std::string, std::map<std::string, const IncludeEdge*>> graph;
    // emplace leaves an existing entry alone, which is what keeps the first include as witness.
    // The pointers lead into edges, which outlives the graph.
    for (const auto& edge : edges) graph[edge.from].emplace(edge.to, &edge);

    // Unseen must stay first: marks[...] creates entries with the value zero, and that has to mean
    // not visited.
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::set<std::vector<std::string>> cycles;  // each cycle once, rotated to start at its least module
    // A std::function rather than a plain lambda, so that the body can call itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& module) {
        marks[module] = Mark::OnPath;
        path.push_back(module);
        for (const auto& [next, witness] : graph[module]) {
            if (marks[next] == Mark::OnPath) {
                // The cycle is the end of the path, from the module met again: with path {export,
                // mapview, tilepane} and an edge back to mapview it is {mapview, tilepane}.
                std::vector<std::string> cycle(std::find(path.begin(), path.end(), next), path.end());
                // Rotating keeps the order of the includes, which sorting would lose: {tilepane,
                // export} becomes {export, tilepane}.
                std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
                cycles.insert(cycle);
            } else if (marks[next] == Mark::Unseen) {
                visit(next);
            }
        }
        path.pop_back();
        marks[module] = Mark::Done;
    };
    // Starts from each module not reached yet, since the graph may fall into separate parts. visit
    // may add an empty entry to graph for a module without edges; the loop survives that because
    // inserting into a std::map leaves its iterators valid.
    for (const auto& [module, unused] : graph)
        if (marks[module] == Mark::Unseen) visit(module);

    std::vector<std::string> problems;
    for (const auto& cycle : cycles) {
        std::string text = "module cycle: " + cycle.front() + "/";
        for (size_t i = 0; i < cycle.size(); ++i) {
            // The remainder leads from the last module back to the first, so a cycle {a, b} prints
            // as "a/ -> b/ (...) -> a/ (...)". Neighbours in a cycle are joined by an edge, so the
            // witness lookup below finds an entry.
            const std::string& to = cycle[(i + 1) % cycle.size()];
            const IncludeEdge* witness = graph[cycle[i]][to];
            text += " -> " + to + "/ (src/" + witness->file + ":" + std::to_string(witness->line) + ")";
        }
        text +=
            ". Modules that use each other are one module in two folders: move the part they share to a "
            "lower level, or let the lower one declare an interface the higher one implements";
        problems.push_back(std::move(text));
    }
    return problems;
}

// Compares table and tree both ways: folders without a row, then rows without a folder. Rows
// starting with "../" are exempt from the second check because they lie outside src/.
std::vector<std::string> FolderProblems(const ModuleTable& table, const std::vector<std::string>& srcFolders,
                                        const std::vector<SourceFile>& srcFiles) {
    std::vector<std::string> problems;
    for (const auto& folder : srcFolders)
        if (!table.Find(folder))
            problems.push_back("src/" + folder +
                               "/ is not in the module table of src/README.md: add a row with its level (one above "
                               "the highest module it includes), the folder and its library");
    for (const auto& row : table.rows)
        if (!row.folder.starts_with("../") &&
            std::find(srcFolders.begin(), srcFolders.end(), row.folder) == srcFolders.end())
            problems.push_back(Where(row.readmeLine) + "the table lists " + row.folder + "/ but there is no src/" +
                               row.folder + "/: remove the row or name the folder as it is now");
    for (const auto& file : srcFiles)
        if (file.path.find('/') == std::string::npos)
            problems.push_back("src/" + file.path +
                               " lies outside every module: move it into the folder it belongs to");
    return problems;
}

// Link lists are held to the same rule as includes, so a dependency is caught even when no include
// shows it. cmakeFiles is keyed by folder name as the table writes it.
std::vector<std::string> LinkProblems(const ModuleTable& table, const std::map<std::string, std::string>& cmakeFiles) {
    std::map<std::string, const ModuleRow*> byLibrary;
    // Rows outside src/ are entered too: their own CMake files are not read below, but a src/
    // module that links their library is still judged.
    for (const auto& row : table.rows) byLibrary[row.library] = &row;
    std::vector<std::string> problems;
    for (const auto& row : table.rows) {
        if (row.folder.starts_with("../")) continue;
        const std::string where = "src/" + row.folder + "/CMakeLists.txt";
        const auto found = cmakeFiles.find(row.folder);
        if (found == cmakeFiles.end()) {
            problems.push_back(where + " is missing: build the folder's library with qnm_module(" + row.library +
                               " ...)");
            continue;
        }
        // The text without its comments, then the words of the qnm_module(...) call.
        std::string text;
        std::istringstream lines(found->second);
        // Comments go first, so that a ')' or a library name inside one is not taken for part of
        // the call. The line break is put back to keep the words of neighbouring lines apart.
        for (std::string line; std::getline(lines, line);) text += line.substr(0, line.find('#')) + "\n";
        const size_t open = text.find("qnm_module(");
        // Passes npos on when there is no call, so the one test below covers both an absent call
        // and one that is never closed.
        const size_t close = open == std::string::npos ? open : text.find(')', open);
        if (close == std::string::npos) {
            problems.push_back(where + " does not call qnm_module: build the folder's library with qnm_module(" +
                               row.library + " ...)");
            continue;
        }
        // 11 is the length of "qnm_module(", so this is the text between the brackets. Its first
        // word is the library the folder builds.
        std::istringstream words(text.substr(open + 11, close - open - 11));
        std::string library;
        words >> library;
        if (library != row.library)
            problems.push_back(where + " builds " + library + " but src/README.md says src/" + row.folder + "/ is " +
                               row.library + ": make the two agree");
        // The remaining words need no sorting into sources and libraries: a word that is no
        // library of the table is passed over, as is the module's own library.
        for (std::string dependency; words >> dependency;) {
            const auto other = byLibrary.find(dependency);
            if (other == byLibrary.end() || other->second == &row) continue;  // PNG::PNG and the like
            if (auto why = Forbidden(table, row.folder, other->second->folder))
                problems.push_back(where + ": links " + dependency + ": " + *why);
        }
    }
    return problems;
}

}  // namespace qnm::arch
