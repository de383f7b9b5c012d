// The command table against what the tool and its pages do with it: every option a usage names
// is in the table with the same value, every command of the table runs, the manual page built
// from it documents every command and option, and the manual's command-line page, written by
// hand, names exactly the table's commands and options.

#include "command_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "cli_runner.h"
#include "fixtures.h"
#include "page_writer.h"

namespace qnm::test {
namespace {

// The names of the options a usage mentions ("--format" gives "format").
std::set<std::string> OptionsNamedIn(std::string_view usage) {
    std::set<std::string> names;
    for (size_t at = usage.find("--"); at != std::string_view::npos; at = usage.find("--", at)) {
        at += 2;
        const size_t end = usage.find_first_of(" ]|", at);
        names.insert(std::string(usage.substr(at, end == std::string_view::npos ? end : end - at)));
    }
    return names;
}

TEST(CommandTable, EveryOptionOfAUsageIsInTheTableWithTheValueTheUsageGivesIt) {
    for (const CliCommandInfo& c : CliCommands()) {
        SCOPED_TRACE(c.name);
        std::set<std::string> listed;
        for (const CliOptionInfo& o : c.options) {
            if (!o.inUsage) continue;
            listed.insert(std::string(o.name));
            const std::string written = "--" + std::string(o.name) + (o.IsFlag() ? "" : " " + std::string(o.value));
            const size_t at = c.usage.find(written);
            ASSERT_NE(at, std::string_view::npos) << written;
            // A flag is followed by the end of its bracket or the next choice; a value by the end of
            // its bracket, a space or the end of the usage.
            const size_t after = at + written.size();
            const std::string_view ends = o.IsFlag() ? "]|" : "] ";
            EXPECT_TRUE(after == c.usage.size() || ends.find(c.usage[after]) != std::string_view::npos) << written;
        }
        EXPECT_EQ(OptionsNamedIn(c.usage), listed);
    }
}

TEST(CommandTable, NoOptionIsAFlagOnOneCommandAndTakesAValueOnAnother) {
    // The command line is split into options and values by the option's name alone.
    std::map<std::string_view, bool> flag;
    for (const CliCommandInfo& c : CliCommands())
        for (const CliOptionInfo& o : c.options) {
            const auto [it, fresh] = flag.emplace(o.name, o.IsFlag());
            EXPECT_EQ(it->second, o.IsFlag()) << c.name << " --" << o.name;
            EXPECT_EQ(FindCliOption(c, o.name), &o) << c.name << " --" << o.name;
        }
    EXPECT_FALSE(FindCliOption(*FindCliCommand("info"), "out"));
    EXPECT_FALSE(FindCliOption(*FindCliCommand("export-game"), "tile-bsae"));
}

TEST(CommandTable, EveryCommandRefusesAnOptionItDoesNotKnowAndWritesNothing) {
    TempDir dir;
    for (const CliCommandInfo& c : CliCommands()) {
        SCOPED_TRACE(std::string(c.name));
        // Every option another command has, and a misspelt one.
        std::set<std::string> foreign = {"tile-bsae"};
        for (const CliCommandInfo& other : CliCommands())
            for (const CliOptionInfo& o : other.options)
                if (!FindCliOption(c, o.name)) foreign.insert(std::string(o.name));
        for (const std::string& name : foreign) {
            const CliResult r = RunCli({std::string(c.name), dir / "p", "--" + name, dir / "x"}, dir / "config");
            EXPECT_EQ(r.status, 2) << name;
            EXPECT_EQ(r.err, "quenmark-cli: unknown option --" + name + "\nusage: quenmark-cli " + std::string(c.usage) +
                                 "\n");
            EXPECT_EQ(r.out, "");
        }
    }
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), "config") << "nothing is written";
}

TEST(CommandTable, EveryCommandRunsAndRefusesAnEmptyCommandLineWithItsUsage) {
    TempDir dir;
    for (const CliCommandInfo& c : CliCommands()) {
        const CliResult r = RunCli({std::string(c.name)}, dir / "config");
        EXPECT_EQ(r.status, 2) << c.name;
        const std::string usage = "\nusage: quenmark-cli " + std::string(c.usage) + "\n";
        EXPECT_EQ(r.err.rfind("quenmark-cli: ", 0), 0u) << r.err;
        ASSERT_GE(r.err.size(), usage.size()) << r.err;
        EXPECT_EQ(r.err.substr(r.err.size() - usage.size()), usage) << r.err;
    }
}

TEST(ManualPage, AFormSetsWhatIsTypedInBoldAndWhatStandsForAValueInItalics) {
    const struct {
        const char* form;
        const char* roff;
    } cases[] = {
        {"info STEM", ".BI \"info \" \"STEM\"\n"},
        {"resize STEM --size WxH [--yes]",
         ".BI \"resize \" \"STEM\" \" \\-\\-size \" \"WxH\" \" \\fR[\\fB\\-\\-yes\\fR]\"\n"},
        {"--png-level 0-9", ".BI \"\\-\\-png\\-level \" \"0\\-9\"\n"},
        {"--tab combined|group:N", ".BI \"\\-\\-tab combined\\fR|\\fBgroup:\" \"N\"\n"},
        {"--out FILE.bmp|FILE.png", ".BI \"\\-\\-out \" \"FILE.bmp\" \"\\fR|\\fB\" \"FILE.png\"\n"},
        {"FILE.bmp", ".BI \"\" \"FILE.bmp\"\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(RoffSynopsis(c.form), c.roff) << c.form;
}

TEST(ManualPage, TheBuiltPageDocumentsEveryCommandAndOptionOfTheTable) {
    const Bytes bytes = ReadFile(std::string(QNM_BINARY_DIR) + "/man/quenmark-cli.1");
    const std::string page(bytes.begin(), bytes.end());
    EXPECT_EQ(page.find('@'), std::string::npos) << "a key of the template was left unfilled";
    for (const CliCommandInfo& c : CliCommands()) {
        EXPECT_NE(page.find(".BI \"" + RoffEscape(c.name) + " \""), std::string::npos) << c.name;
        EXPECT_NE(page.find(RoffEscape(c.details.substr(0, 40))), std::string::npos) << c.name;
        for (const CliOptionInfo& o : c.options) {
            const std::string form = "--" + std::string(o.name) + (o.IsFlag() ? "" : " " + std::string(o.value));
            EXPECT_NE(page.find(RoffSynopsis(form)), std::string::npos) << c.name << " " << form;
        }
    }
}

// One "## name" section of the manual's command-line page: its command lines, the usage lines
// (those that name the STEM) apart from the examples.
struct ManualSection {
    std::string name;
    std::vector<std::string> usage;
    std::vector<std::string> examples;
};

std::vector<ManualSection> ReadManualSections(const std::string& path) {
    std::ifstream in(path);
    std::vector<ManualSection> sections;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) {
            sections.push_back({line.substr(3), {}, {}});
        } else if (!sections.empty() && line.rfind("    quenmark-cli ", 0) == 0) {
            const std::string commandLine = line.substr(17);
            (commandLine.find(" STEM") != std::string::npos ? sections.back().usage : sections.back().examples)
                .push_back(commandLine);
        }
    }
    return sections;
}

TEST(ManualCommandLinePage, NamesExactlyTheCommandsAndOptionsOfTheTableInItsOrder) {
    const std::vector<ManualSection> sections =
        ReadManualSections(std::string(QNM_SOURCE_DIR) + "/docs/manual/command-line.md");
    std::vector<std::string> names, tableNames;
    for (const ManualSection& s : sections)
        if (s.name.rfind("--", 0) != 0) names.push_back(s.name);
    for (const CliCommandInfo& c : CliCommands()) tableNames.push_back(std::string(c.name));
    EXPECT_EQ(names, tableNames);

    for (const ManualSection& s : sections) {
        const CliCommandInfo* c = FindCliCommand(s.name);
        if (!c) continue;
        SCOPED_TRACE(s.name);
        ASSERT_FALSE(s.usage.empty());
        std::string usage;
        for (const std::string& line : s.usage) {
            EXPECT_EQ(line.rfind(s.name + " STEM", 0), 0u) << line;
            usage += line + "\n";
        }
        std::set<std::string> listed, known;
        for (const CliOptionInfo& o : c->options) {
            known.insert(std::string(o.name));
            if (!o.inUsage) continue;
            listed.insert(std::string(o.name));
            const std::string written = "--" + std::string(o.name) + (o.IsFlag() ? "" : " " + std::string(o.value));
            EXPECT_NE(usage.find(written), std::string::npos) << written;
        }
        EXPECT_EQ(OptionsNamedIn(usage), listed);
        // An example uses only what the command takes.
        for (const std::string& example : s.examples) {
            EXPECT_EQ(example.rfind(s.name + " ", 0), 0u) << example;
            for (const std::string& option : OptionsNamedIn(example)) EXPECT_EQ(known.count(option), 1u) << example;
        }
    }
}

}  // namespace
}  // namespace qnm::test
