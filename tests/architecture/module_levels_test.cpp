// The modules keep their levels: src/README.md's table says which folder sits on which level, and
// no file includes a module of a higher level, nor one of its own level that its row does not name.
// The first tests run the checks on small fixtures, so a check that could never fail shows here;
// the ModuleLevels tests run them on the tree itself.

#include "module_levels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qnm::arch {
namespace {

// Levels 0 to 4 with two folders on level 2 that may not use each other, and on level 4 one
// folder (tilepane) that may use the other (export), but not the other way round.
const std::vector<std::string> kReadme = {
    "# Modules",
    "",
    "| level | folder | library | what lives there |",
    "|---|---|---|---|",
    "| 0 | platform/ | qnm_platform | files |",
    "| 1 | document/ | qnm_document | stores |",
    "| 2 | settings/ | qnm_settings | configuration |",
    "| 2 | `editing/` | qnm_editing | tabs |",
    "| 3 | mapview/ | qnm_mapview | the map |",
    "| 4 | tilepane/ (uses export/) | qnm_tilepane | the pane |",
    "| 4 | export/ | qnm_export | files out |",
    "| 5 | ../app, ../cli | quenmark, quenmark-cli | the programs |",
    "",
    "| level | folder | library |",
    "| 9 | ignored/ | qnm_ignored |",
};

// Keeps the order of the table's rows, so one comparison checks which folders were read, their
// order and how a row with several folders was split.
std::vector<std::string> FolderNames(const ModuleTable& table) {
    std::vector<std::string> names;
    for (const auto& row : table.rows) names.push_back(row.folder);
    return names;
}

TEST(ModuleTableReading, ReadsLevelsFoldersLibrariesAndSameLevelUses) {
    const ModuleTable table = ParseModuleTable(kReadme);
    EXPECT_TRUE(table.problems.empty()) << Listed(table.problems);
    // The names come back bare: no trailing slash, no backticks around editing, no "(uses
    // export/)" after tilepane. The last row gives two entries, ../app and ../cli.
    EXPECT_EQ(FolderNames(table), (std::vector<std::string>{"platform", "document", "settings", "editing", "mapview",
                                                            "tilepane", "export", "../app", "../cli"}));
    const ModuleRow* tilepane = table.Find("tilepane");
    // Has to be an ASSERT, since the next lines dereference the pointer and an EXPECT would carry
    // on with null.
    ASSERT_NE(tilepane, nullptr);
    EXPECT_EQ(tilepane->level, 4);
    EXPECT_EQ(tilepane->library, "qnm_tilepane");
    EXPECT_EQ(tilepane->uses, std::vector<std::string>{"export"});
    EXPECT_EQ(tilepane->readmeLine, 10);
    // A permission holds in one direction only: tilepane naming export leaves the row of export
    // without any uses.
    EXPECT_TRUE(table.Find("export")->uses.empty());
    EXPECT_EQ(table.Find("editing")->library, "qnm_editing");
    // Folders and libraries of a shared row pair up by position, so the second folder, ../cli,
    // gets the second library, quenmark-cli, and both take the row's level 5.
    EXPECT_EQ(table.Find("../cli")->library, "quenmark-cli");
    EXPECT_EQ(table.Find("../cli")->level, 5);
    EXPECT_EQ(table.Find("ignored"), nullptr);  // only the first module table counts
}

TEST(ModuleTableReading, NamesWhatIsWrongWithARow) {
    const struct {
        std::string row;
        std::string expected;  // part of the one problem the row gives
    } cases[] = {
        {"| two | shell/ | qnm_shell |", "src/README.md:3: level \"two\" is not a number"},
        {"| 1 | settings/ (uses platform/) | qnm_settings |", "names platform/ (level 0)"},
        {"| 1 | settings/ (uses nowhere/) | qnm_settings |", "uses nowhere/, which the table does not list"},
        {"| 1 | settings/ (platform/) | qnm_settings |", "cannot read"},
        {"| 1 | settings/, shell/ | qnm_settings |", "lists 2 folder(s) and 1 libraries"},
        {"| 1 | platform/ | qnm_again |", "platform/ is listed twice"},
        {"| 1 | settings/ |", "too few cells"},
    };
    for (const auto& c : cases) {
        const ModuleTable table =
            ParseModuleTable({"| level | folder | library |", "| 0 | platform/ | qnm_platform |", c.row});
        // Exactly one problem for each bad row: a single mistake must not draw follow-up
        // complaints. The ASSERT also guards the problems[0] below.
        ASSERT_EQ(table.problems.size(), 1u) << c.row << "\n" << Listed(table.problems);
        EXPECT_NE(table.problems[0].find(c.expected), std::string::npos) << c.row << "\n" << table.problems[0];
    }
    // The columns a and b are not the ones a module table needs, so this table is passed over.
    // Finding no module table at all is a problem of its own, not an empty success.
    const ModuleTable none = ParseModuleTable({"# Modules", "| a | b |", "| 0 | platform/ |"});
    ASSERT_EQ(none.problems.size(), 1u);
    EXPECT_NE(none.problems[0].find("has no module table"), std::string::npos);
}

// The modules of the fixture table under src/ (the programs beside it are not include targets).
const std::vector<std::string> kModules = {"platform", "document", "settings", "editing",
                                           "mapview",  "tilepane", "export",   "shell"};

// The cases cover both sides of the rule. Downward includes and the named neighbour pass, while
// upward ones are caught in quotes, in angle brackets, with blanks around the # and through "../"
// paths. From document/deep/a.cpp, "../../mapview/map_view.h" climbs out of deep and document and
// lands in mapview. An include that names no module gives no edge, and neither does #include text
// inside a comment or a string, because there the line does not begin with #.
TEST(ModuleLevelCheck, FlagsUpwardAndUnnamedSameLevelIncludesOnly) {
    const ModuleTable table = ParseModuleTable(kReadme);
    const struct {
        std::string file;
        std::string line;      // the file's second line; its first is a harmless include
        std::string expected;  // part of the one problem, or empty for none
    } cases[] = {
        {"mapview/a.cpp", "#include \"document/project.h\"", ""},
        {"mapview/a.cpp", "#include \"editing/tabs.h\"", ""},
        {"document/a.cpp", "#include \"mapview/map_view.h\"",
         "src/document/a.cpp:2: #include \"mapview/map_view.h\": document/ (level 1) uses mapview/ (level 3), a "
         "higher level"},
        {"document/a.cpp", "  #  include <mapview/map_view.h>", "document/ (level 1) uses mapview/ (level 3)"},
        {"document/a.cpp", "#include \"../mapview/map_view.h\"", "document/ (level 1) uses mapview/ (level 3)"},
        {"document/deep/a.cpp", "#include \"../../mapview/map_view.h\"", "src/document/deep/a.cpp:2"},
        {"platform/a.h", "#include \"document/project.h\"", "platform/ (level 0) uses document/ (level 1)"},
        {"settings/a.cpp", "#include \"editing/tabs.h\"",
         "settings/ and editing/ are both at level 2 and the row of settings/ in src/README.md does not name "
         "editing/"},
        {"tilepane/a.cpp", "#include \"export/game_data.h\"", ""},
        {"export/a.cpp", "#include \"tilepane/tile_pane.h\"", "write \"export/ (uses tilepane/)\" in its row"},
        {"document/a.cpp", "#include \"history.h\"", ""},
        {"document/a.cpp", "#include \"./history.h\"", ""},
        {"document/a.cpp", "#include \"gtest/gtest.h\"", ""},
        {"document/a.cpp", "// #include \"mapview/map_view.h\"", ""},
        {"document/a.cpp", "const char* text = \"#include \\\"mapview/map_view.h\\\"\";", ""},
    };
    for (const auto& c : cases) {
        const std::vector<SourceFile> files = {{c.file, {"#include <vector>", c.line}}};
        const auto problems = LevelProblems(table, ModuleEdges(files, kModules));
        // Needs a branch of its own: searching for an empty string succeeds at position 0 of any
        // text, so the check below would accept any problem at all.
        if (c.expected.empty()) {
            EXPECT_TRUE(problems.empty()) << c.file << ": " << c.line << "\n" << Listed(problems);
        } else {
            ASSERT_EQ(problems.size(), 1u) << c.file << ": " << c.line << "\n" << Listed(problems);
            EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.line << "\n" << problems[0];
        }
    }
}

TEST(ModuleLevelCheck, NamesEveryOffendingLineOfAFile) {
    const ModuleTable table = ParseModuleTable(kReadme);
    const std::vector<SourceFile> files = {
        {"document/a.cpp",
         {"#include \"mapview/map_view.h\"", "", "#include \"platform/files.h\"", "#include \"tilepane/tile_pane.h\""}},
        {"settings/b.h", {"#include \"editing/tabs.h\""}},
    };
    const auto problems = LevelProblems(table, ModuleEdges(files, kModules));
    ASSERT_EQ(problems.size(), 3u) << Listed(problems);
    EXPECT_TRUE(problems[0].starts_with("src/document/a.cpp:1: ")) << problems[0];
    EXPECT_TRUE(problems[1].starts_with("src/document/a.cpp:4: ")) << problems[1];
    EXPECT_TRUE(problems[2].starts_with("src/settings/b.h:1: ")) << problems[2];
}

TEST(ModuleCycleCheck, ReportsACycleWithAWitnessForEveryStep) {
    const std::vector<SourceFile> files = {
        {"mapview/a.cpp", {"#include \"tilepane/t.h\""}},
        {"tilepane/t.h", {"#include <string>", "#include \"export/e.h\""}},
        {"export/e.cpp", {"#include \"document/d.h\"", "#include \"mapview/m.h\""}},
        {"shell/s.cpp", {"#include \"mapview/m.h\"", "#include \"export/e.h\""}},  // into the cycle, not on it
    };
    // The edges are mapview to tilepane, tilepane to export and export to mapview. The one cycle
    // must be reported once, not once for each folder it could start from, and shell/ must stay
    // out of it because nothing leads back there.
    const auto problems = CycleProblems(ModuleEdges(files, kModules));
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    // The report starts at export/, the alphabetically first folder of the cycle, and comes back
    // to it. The place in brackets after a folder is the include that leads into it:
    // src/export/e.cpp:2 is the line that brings in mapview/.
    EXPECT_TRUE(
        problems[0].starts_with("module cycle: export/ -> mapview/ (src/export/e.cpp:2) -> tilepane/ "
                                "(src/mapview/a.cpp:1) -> export/ (src/tilepane/t.h:2)."))
        << problems[0];
}

TEST(ModuleCycleCheck, FindsTwoModulesUsingEachOtherAndNothingInATreeWithoutCycles) {
    const std::vector<SourceFile> pair = {
        {"settings/a.cpp", {"#include \"editing/tabs.h\""}},
        {"editing/b.cpp", {"#include \"settings/a.h\""}},
    };
    // The shortest possible cycle, one include each way. It too starts at the alphabetically first
    // folder, editing/.
    const auto problems = CycleProblems(ModuleEdges(pair, kModules));
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    EXPECT_TRUE(
        problems[0].starts_with("module cycle: editing/ -> settings/ (src/editing/b.cpp:1) -> editing/ "
                                "(src/settings/a.cpp:1)."))
        << problems[0];

    // Here document/ is reached through both mapview/ and export/, and mapview/ both from shell/
    // directly and by way of export/. Meeting a module a second time on another path is not a
    // cycle, so a search that only remembered visited modules would fail here. The bare "d2.h"
    // stays inside document/ and gives no edge.
    const std::vector<SourceFile> diamond = {
        {"shell/a.cpp", {"#include \"mapview/m.h\"", "#include \"export/e.h\""}},
        {"mapview/m.h", {"#include \"document/d.h\""}},
        {"export/e.h", {"#include \"document/d.h\"", "#include \"mapview/m.h\""}},
        {"document/d.h", {"#include \"platform/p.h\"", "#include \"d2.h\""}},
    };
    EXPECT_TRUE(CycleProblems(ModuleEdges(diamond, kModules)).empty());
}

TEST(ModuleFolderCheck, NamesUnlistedFoldersStaleRowsAndLooseFiles) {
    const ModuleTable table = ParseModuleTable(kReadme);
    // Against the fixture table this list has scripting too many and tilepane too few. The rows
    // ../app and ../cli are not in it either, yet no problem is expected for them: they lie beside
    // src/, not under it.
    const std::vector<std::string> folders = {"document", "editing",   "export",  "mapview",
                                              "platform", "scripting", "settings"};  // tilepane is gone
    // Only the paths matter to this check, so the files have no lines. A path without a folder
    // part, such as loose.cpp, is a file in src/ itself.
    const std::vector<SourceFile> files = {{"loose.cpp", {}}, {"document/a.cpp", {}}};
    const auto problems = FolderProblems(table, folders, files);
    // The order is fixed as well: unlisted folders first, then stale rows, then loose files.
    ASSERT_EQ(problems.size(), 3u) << Listed(problems);
    EXPECT_TRUE(problems[0].starts_with("src/scripting/ is not in the module table of src/README.md: add a row"))
        << problems[0];
    EXPECT_TRUE(problems[1].starts_with("src/README.md:10: the table lists tilepane/ but there is no src/tilepane/"))
        << problems[1];
    EXPECT_TRUE(problems[2].starts_with("src/loose.cpp lies outside every module")) << problems[2];
}

TEST(ModuleLinkCheck, TheLinkLinesNameTheRowsLibraryAndOnlyAllowedOnes) {
    const ModuleTable table = ParseModuleTable(kReadme);
    // A set of files that must pass, each with something that could mislead the reader of the link
    // lines: a PNG::PNG link that is no module of the table, a commented-out qnm_module with a
    // wrong name, and a call spread over two lines. The tilepane/ entry may link qnm_export only
    // because its row names export/.
    std::map<std::string, std::string> cmake = {
        {"platform", "qnm_module(qnm_platform)\n"},
        {"document",
         "find_package(PNG REQUIRED)\nqnm_module(qnm_document qnm_platform)\n"
         "target_link_libraries(qnm_document PRIVATE PNG::PNG)\n"},
        {"settings", "# qnm_module(qnm_wrong)\nqnm_module(qnm_settings\n  qnm_document qnm_platform)\n"},
        {"editing", "qnm_module(qnm_editing qnm_document)\n"},
        {"mapview", "qnm_module(qnm_mapview qnm_settings qnm_editing qnm_document qnm_platform)\n"},
        {"tilepane", "qnm_module(qnm_tilepane qnm_export qnm_mapview)\n"},
        {"export", "qnm_module(qnm_export qnm_mapview)\n"},
    };
    // The second call only builds the failure message.
    EXPECT_TRUE(LinkProblems(table, cmake).empty()) << Listed(LinkProblems(table, cmake));

    // Four folders are broken in different ways and give five problems: document/ links upward
    // (1), settings/ builds a library its row does not name and also links an unnamed neighbour
    // (2), export/ never calls qnm_module (1), and editing/ has no file (1).
    cmake["document"] = "qnm_module(qnm_document qnm_platform qnm_mapview)\n";
    cmake["settings"] = "qnm_module(qnm_config qnm_editing)\n";
    cmake["export"] = "add_library(qnm_export STATIC a.cpp)\n";
    cmake.erase("editing");
    const auto problems = LinkProblems(table, cmake);
    // The problems follow the rows of the table, not the alphabetical order of the map: settings/
    // comes before editing/ and export/ comes last.
    ASSERT_EQ(problems.size(), 5u) << Listed(problems);
    EXPECT_NE(problems[0].find("src/document/CMakeLists.txt: links qnm_mapview: document/ (level 1) uses mapview/"),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("src/settings/CMakeLists.txt builds qnm_config but src/README.md says src/settings/ "
                               "is qnm_settings"),
              std::string::npos)
        << problems[1];
    EXPECT_NE(problems[2].find("src/settings/CMakeLists.txt: links qnm_editing: settings/ and editing/ are both at "
                               "level 2"),
              std::string::npos)
        << problems[2];
    EXPECT_NE(problems[3].find("src/editing/CMakeLists.txt is missing"), std::string::npos) << problems[3];
    EXPECT_NE(problems[4].find("src/export/CMakeLists.txt does not call qnm_module"), std::string::npos) << problems[4];
}

// The tree itself.

class ModuleLevels : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so every test reads the tree afresh and shares nothing
    // with the others. A failed ASSERT here keeps the test's body from running.
    void SetUp() override {
        table = ParseModuleTable(ReadLines(SourceRoot() / "src" / "README.md"));
        // Taken from the disk and not from the table, so an include into a folder the table forgot
        // still counts as an edge between modules.
        folders = FoldersIn(SourceRoot() / "src");
        files = ReadSourcesUnder(SourceRoot() / "src", {".h", ".cpp"});
        // Without files or rows the checks would have nothing to complain about and would pass
        // without testing anything.
        ASSERT_FALSE(files.empty()) << "no sources under " << (SourceRoot() / "src") << ": is QNM_SOURCE_DIR right?";
        // Asks only for some rows and shows the table's problems if there are none. Whether a
        // table with rows has problems is left to TheReadmeTableReads.
        ASSERT_FALSE(table.rows.empty()) << "src/README.md gave no modules\n" << Listed(table.problems);
        // Comes last because it needs both the files and the folder names read above.
        edges = ModuleEdges(files, folders);
    }

    ModuleTable table;
    // Bare names such as "export". They serve as the modules includes are matched against, as the
    // list the table must cover and as the places to look for a CMakeLists.txt.
    std::vector<std::string> folders;
    std::vector<SourceFile> files;
    std::vector<IncludeEdge> edges;
};

TEST_F(ModuleLevels, TheReadmeTableReads) {
    EXPECT_TRUE(table.problems.empty()) << "Fix the module table of src/README.md:\n" << Listed(table.problems);
}

TEST_F(ModuleLevels, EveryFolderUnderSrcIsListed) {
    const auto problems = FolderProblems(table, folders, files);
    EXPECT_TRUE(problems.empty()) << Listed(problems);
}

TEST_F(ModuleLevels, IncludesGoOnlyToLowerLevelsOrNamedNeighbours) {
    // With no edges the level check and the cycle check would both pass, whatever the tree looks
    // like.
    EXPECT_FALSE(edges.empty()) << "no include between two modules was found: the include reader is broken";
    const auto problems = LevelProblems(table, edges);
    EXPECT_TRUE(problems.empty()) << "Includes against the levels of src/README.md:\n" << Listed(problems);
}

TEST_F(ModuleLevels, NoModuleCycles) {
    // The levels alone do not rule out a cycle: two folders of one level whose rows name each
    // other satisfy the level check and still form one.
    const auto problems = CycleProblems(edges);
    EXPECT_TRUE(problems.empty()) << Listed(problems);
}

TEST_F(ModuleLevels, LinkLinesFollowTheLevels) {
    std::map<std::string, std::string> cmake;
    for (const auto& folder : folders) {
        std::ifstream in(SourceRoot() / "src" / folder / "CMakeLists.txt");
        if (!in) continue;  // LinkProblems names a missing one
        std::ostringstream text;
        // An empty file still gets an entry, with empty text, so it is told apart from a missing
        // file, which gets none.
        text << in.rdbuf();
        cmake[folder] = text.str();
    }
    const auto problems = LinkProblems(table, cmake);
    EXPECT_TRUE(problems.empty()) << Listed(problems);
}

}  // namespace
}  // namespace qnm::arch
