// The names and colours of the cells' values: the lines of section "Values", what is kept on
// save, and the colour a value without a line shows in.

#include "settings/value_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "fake_port.h"
#include "fixtures.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace qnm::test {
namespace {

constexpr uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

TEST(ValueNames, ALineReadsAsANumberANameAndPerhapsAColour) {
    const struct {
        const char* key;
        const char* text;
        std::optional<NamedValue> entry;
    } cases[] = {
        {"1", "Solid,#ff0000", NamedValue{1, "Solid", 0xFFFF0000u}},
        {"2", "Water , #0080FF ", NamedValue{2, "Water", 0xFF0080FFu}},
        {"0x10", "Ladder,#00ff00", NamedValue{16, "Ladder", 0xFF00FF00u}},
        {"0XFF", "All,#123456", NamedValue{255, "All", 0xFF123456u}},
        {"4294967295", "Top,#000000", NamedValue{0xFFFFFFFFu, "Top", 0xFF000000u}},
        {"0xFFFFFFFF", "Top", NamedValue{0xFFFFFFFFu, "Top", std::nullopt}},
        {"0", "Empty,#ffffff", NamedValue{0, "Empty", 0xFFFFFFFFu}},
        {"3", "Spike", NamedValue{3, "Spike", std::nullopt}},                  // the value's own colour
        {"4", "Spike, deadly,#ff00ff", NamedValue{4, "Spike, deadly", 0xFFFF00FFu}},  // a comma in the name
        {"5", "Left, right", NamedValue{5, "Left, right", std::nullopt}},     // no colour after it
        {"6", "Door,#abcdef\r", NamedValue{6, "Door", 0xFFABCDEFu}},          // a Windows line end
        // Bad lines: no value, a value past 32 bits, a sign, no name, a damaged colour.
        {"4294967296", "Over,#ff0000", std::nullopt},
        {"0x100000000", "Over", std::nullopt},
        {"-1", "Minus,#ff0000", std::nullopt},
        {"one", "Word,#ff0000", std::nullopt},
        {"", "Nothing,#ff0000", std::nullopt},
        {"0x", "Bare,#ff0000", std::nullopt},
        {"7", "", std::nullopt},
        {"7", ",#ff0000", std::nullopt},
        {"7", "  ,#ff0000", std::nullopt},
        {"7", "Bad,#ff00", std::nullopt},
        {"7", "Bad,#ff00000", std::nullopt},
        {"7", "Bad,#gg0000", std::nullopt},
        {"7", "Bad,#", std::nullopt},
        {"7", "Bad,# ff0000", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        EXPECT_EQ(ValueNames::ParseLine(c.key, c.text), c.entry);
    }
}

TEST(ValueNames, TheSectionKeepsItsGoodLinesByValueAndTheFirstOfTwoForOneValue) {
    const IniFile ini(
        "[Config]\n1=NotHere,#000000\n"
        "[Values]\n"
        "; the collision bits\n"
        "0x10=Ladder,#00ff00\n"
        "1=Solid,#ff0000\n"
        "garbage without an equals sign\n"
        "2=\n"
        "16=Again,#0000ff\n"   // 0x10 came first
        "x=Bad,#ff0000\n"
        "3=Spike\n"
        "[Other]\n4=Elsewhere\n");
    const ValueNames names(ini);
    const std::vector<NamedValue> want = {
        {1, "Solid", 0xFFFF0000u}, {3, "Spike", std::nullopt}, {16, "Ladder", 0xFF00FF00u}};
    EXPECT_EQ(names.Entries(), want);
    ASSERT_NE(names.Find(16), nullptr);
    EXPECT_EQ(names.Find(16)->name, "Ladder");
    EXPECT_EQ(names.Find(2), nullptr);
    EXPECT_EQ(names.Find(4), nullptr);
    EXPECT_EQ(names.ColourOf(1), 0xFFFF0000u);
    EXPECT_EQ(names.ColourOf(3), DerivedValueColour(3));  // named without a colour
    EXPECT_EQ(names.ColourOf(2), DerivedValueColour(2));  // not named
    EXPECT_TRUE(ValueNames(IniFile("[Config]\nFormat=1\n")).Empty());
}

TEST(ValueNames, AnyTextReadsWithoutACrash) {
    // Bytes of every kind, long names, a line of nothing but commas and hashes, many lines.
    std::string text = "[Values]\n";
    for (int i = 0; i < 256; ++i) text += std::to_string(i) + "=" + std::string(1, char(i)) + ",#" + std::string(1, char(255 - i)) + "\n";
    text += "9=" + std::string(100000, ',') + "\n";
    text += "10=" + std::string(100000, '#') + "\n";
    text += "11=" + std::string(100000, 'n') + ",#00ff00\n";
    text += std::string("12=\0\0\0,#ffffff\n", 16);
    for (int i = 0; i < 20000; ++i) text += "0x" + std::to_string(i % 97) + "=N" + std::to_string(i) + ",#010203\n";
    const ValueNames names{IniFile(text)};
    ASSERT_NE(names.Find(11), nullptr);
    EXPECT_EQ(names.Find(11)->name.size(), 100000u);
    EXPECT_EQ(names.Find(11)->colour, 0xFF00FF00u);
    // Each value at most once, sorted.
    for (size_t i = 1; i < names.Entries().size(); ++i) EXPECT_LT(names.Entries()[i - 1].value, names.Entries()[i].value);
}

TEST(ValueNames, DerivedColoursAreSaturatedStableAndFarApartForSmallValuesAndSingleBits) {
    // Every derived colour is opaque and fully saturated: one channel 255, one 0.
    for (uint32_t v : {1u, 2u, 3u, 7u, 255u, 256u, 0x12345678u, 0xFFFFFFFFu}) {
        const uint32_t c = DerivedValueColour(v);
        EXPECT_EQ(c >> 24, 0xFFu) << v;
        const uint32_t r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
        EXPECT_EQ(std::max({r, g, b}), 255u) << v;
        EXPECT_EQ(std::min({r, g, b}), 0u) << v;
        EXPECT_EQ(DerivedValueColour(v), c);
    }
    // The values a person paints first, and the single bits of a flags word, each plainly its
    // own colour: some channel differs by a quarter of its range or more.
    const auto farApart = [](const std::vector<uint32_t>& values) {
        for (size_t i = 0; i < values.size(); ++i)
            for (size_t j = i + 1; j < values.size(); ++j) {
                const uint32_t a = DerivedValueColour(values[i]), b = DerivedValueColour(values[j]);
                int most = 0;
                for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int(Channel(a, shift)) - int(Channel(b, shift))));
                EXPECT_GE(most, 64) << values[i] << " and " << values[j];
            }
    };
    farApart({1, 2, 3, 4, 5, 6, 7, 8});
    farApart({1, 2, 4, 8, 16, 32, 64, 128});
}

class ValueSettingsTest : public ::testing::Test {
public:
    std::string IniPath() const { return dir / "quenmark.ini"; }
    void WriteIni(const std::string& text) { WriteFile(IniPath(), Bytes(text.begin(), text.end())); }
    std::string ReadIni() const {
        const Bytes b = ReadFile(IniPath());
        return std::string(b.begin(), b.end());
    }
    TempDir dir;
    FakePort port;
    DiskFiles files;
};

TEST_F(ValueSettingsTest, TheValuesAreReadAtStartAndTheirLinesKeptOnSave) {
    const std::string values = "[Values]\n; collision\n1=Solid,#ff0000\n0x2=Water,#0000FF\nbad line\n3=,#00ff00\n";
    WriteIni("[Config]\nFormat=2\n\n" + values);
    Settings settings(port, files, IniPath());
    settings.LoadConfig();
    const std::vector<NamedValue> want = {{1, "Solid", 0xFFFF0000u}, {2, "Water", 0xFF0000FFu}};
    EXPECT_EQ(settings.configuration.values.Entries(), want);
    EXPECT_EQ(ReadConfiguration(files, IniPath()).values.Entries(), want);  // the command line's read

    settings.configuration.color = 0x00FF00;
    settings.SaveConfig();
    // The section is there line for line, comment and bad lines included, and reads the same.
    EXPECT_NE(ReadIni().find(values), std::string::npos) << ReadIni();
    Settings again(port, files, IniPath());
    again.LoadConfig();
    EXPECT_EQ(again.configuration.values, settings.configuration.values);
    EXPECT_EQ(again.configuration.color, 0x00FF00u);
}

TEST_F(ValueSettingsTest, WithoutTheSectionNoValueIsNamedAndNoneIsWritten) {
    Settings settings(port, files, IniPath());
    settings.LoadConfig();
    EXPECT_TRUE(settings.configuration.values.Empty());
    settings.SaveConfig();
    EXPECT_EQ(ReadIni().find("[Values]"), std::string::npos);
}

}  // namespace
}  // namespace qnm::test
