// quenmark-cli against its golden records: every case under tests/cli/golden is run on the
// built tool in a fresh working folder and what it did (exit status, standard output and error,
// every file in the folder afterwards) must be what the case's record says, so a change inside
// the tool that should change nothing a user sees is shown to change nothing.
//
// QNM_GOLDEN_WRITE=1 writes every record again from the build at hand, in the source tree:
//   QNM_GOLDEN_WRITE=1 build/bin/test_cli --gtest_filter='*GoldenCli*'
// and git diff then shows what the build does differently.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures.h"
#include "golden_case.h"

namespace qnm::test {
namespace {

namespace fs = std::filesystem;

const std::string kGoldenFolder = std::string(QNM_SOURCE_DIR) + "/tests/cli/golden";

bool WritingRecords() {
    const char* v = std::getenv("QNM_GOLDEN_WRITE");
    return v && std::string(v) == "1";
}

class GoldenCli : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenCli, RunDoesWhatItsRecordSays) {
    const GoldenCase& c = GetParam();
    TempDir root;
    const std::string work = root / "work", home = root / "home";
    fs::create_directories(work);
    fs::create_directories(home);
    const CliPlace place{QNM_CLI, std::string(QNM_SOURCE_DIR) + "/resources/sample", home};
    CaseOutcome outcome;
    try {
        outcome = RunCase(c.recipe, place, work);
    } catch (const std::exception& e) {
        FAIL() << c.file << ": " << e.what();
    }
    if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
    const std::string record = DescribeRun(outcome.record);
    EXPECT_TRUE(fs::is_empty(home)) << "the run wrote into HOME";
    if (WritingRecords()) {
        const std::string text = CaseText(c, record);
        WriteFile(c.file, Bytes(text.begin(), text.end()));
        return;
    }
    ASSERT_FALSE(c.expected.empty()) << c.file << " has no record yet; QNM_GOLDEN_WRITE=1 writes it";
    const std::string differences = CompareRecords(c.expected, record);
    EXPECT_TRUE(differences.empty()) << "case " << c.name << " (" << c.file << "), expected -, this build +:\n"
                                     << differences;
}

// gtest names allow letters, digits and '_' only: "render/zoom-2" is render_zoom_2.
std::string TestName(const ::testing::TestParamInfo<GoldenCase>& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCli, ::testing::ValuesIn(ReadCases(kGoldenFolder)), TestName);

}  // namespace
}  // namespace qnm::test
