/*
 * Runs the map-resize command through scripted dialog steps and compares the resulting messages,
 * dialog state and cells with what the map held before. The fixture starts from a 4 x 3 map, and
 * its helper queues the typed sizes and a click on OK before sending the command. Answers to the
 * crop question have to be queued before that call, since the whole dialog has run by the time it
 * returns.
 */
#include <gtest/gtest.h>

#include "document/operations/map_resize.h"
#include "document_fixture.h"

namespace qnm::test {
namespace {

class ResizeTest : public DocumentTest {
public:
    void SetUp() override {
        NewProject(4, 3);
        // The first two values of each cell are its column and row plus one, so no two cells are
        // alike and none equals an empty MapCell. Cell (2, 1), for instance, begins 3, 2, 2. A
        // shifted, lost or wrongly cleared cell therefore shows up in a comparison.
        for (uint32_t y = 0; y < 3; ++y)
            for (uint32_t x = 0; x < 4; ++x)
                project().Cell(x, y) = MapCell{uint16_t(x + 1), uint16_t(y + 1), uint16_t(x * y), 0x0102,
                                               0xF0000000u + x, 0x0F000000u + y};
        port.Clear();
    }
    void Resize(const std::string& w, const std::string& h, std::vector<DialogStep> more = {}) {
        // The script ends with OK unless more steps are given. If the dialog is still open after
        // the last step, the run is marked ranOut, which is how the tests recognise a refused
        // size.
        std::vector<DialogStep> steps = {DialogStep::Text(kResizeNewWidth, w), DialogStep::Text(kResizeNewHeight, h),
                                         DialogStep::Click(kDialogOk)};
        steps.insert(steps.end(), more.begin(), more.end());
        port.dialogScripts.push_back(steps);
        editor.Command(kCmdResizeMap);
    }
    const Message kCrop{"Current map will be crop\nContinue ?", "Warning", Icon::Warning, Buttons::YesNo};
    const Message kMax{"Max map size : 255", "Warning", Icon::Information};
    const Message kMin{"Min map size : 1", "Warning", Icon::Information};
};

TEST_F(ResizeTest, DialogShowsTheCurrentSize) {
    editor.Command(kCmdResizeMap);
    const DialogRun& d = port.dialogs.back();
    EXPECT_EQ(d.resourceId, 2816);
    EXPECT_EQ(d.caption, "Change size map");
    std::map<int, std::string> t;
    for (const auto& [id, c] : d.controls) t[id] = c.text;
    EXPECT_EQ(t[kResizeOldWidth], "4");
    EXPECT_EQ(t[kResizeNewWidth], "4");
    EXPECT_EQ(t[kResizeOldHeight], "3");
    EXPECT_EQ(t[kResizeNewHeight], "3");
}

TEST_F(ResizeTest, EnlargingKeepsEveryCellAndAddsEmptyOnes) {
    const Project before = project();
    Resize("6", "5");
    EXPECT_EQ(port.dialogs.back().result, kDialogOk);
    EXPECT_TRUE(port.messages.empty());
    ASSERT_EQ(project().mapHeader().width, 6u);
    ASSERT_EQ(project().mapHeader().height, 5u);
    for (uint32_t y = 0; y < 5; ++y)
        for (uint32_t x = 0; x < 6; ++x)
            EXPECT_EQ(project().Cell(x, y), x < 4 && y < 3 ? before.Cell(x, y) : MapCell{}) << x << "," << y;
}

TEST_F(ResizeTest, ShrinkingAsksAndCropsTheRightAndBottom) {
    const Project before = project();
    port.answers.push_back(Answer::Yes);
    Resize("2", "3");
    EXPECT_EQ(port.messages, (std::vector<Message>{kCrop}));
    ASSERT_EQ(project().mapData.size(), 6u);
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 2; ++x) EXPECT_EQ(project().Cell(x, y), before.Cell(x, y));
    // Growing one way while shrinking the other asks too; No keeps the dialog open.
    port.Clear();
    // From 2 x 3 the width grows to 9 while the height drops to 1, and the height alone is enough
    // to bring up the question. No answer is queued after the Clear, and the map keeps its width
    // of 2.
    Resize("9", "1");
    EXPECT_EQ(port.messages, (std::vector<Message>{kCrop}));
    EXPECT_TRUE(port.dialogs.back().ranOut);
    EXPECT_EQ(project().mapHeader().width, 2u);
}

TEST_F(ResizeTest, ChecksRunInOrderEachWhateverTheOthersFound) {
    // The checks compare with the 4 x 3 map: 256 breaks the maximum but crops nothing, while 0 is
    // both under the minimum and smaller than 4. Empty text gives the same messages as 0.
    const struct {
        const char* w;
        const char* h;
        std::vector<Message> messages;
    } cases[] = {
        {"256", "3", {kMax}},
        {"0", "3", {kMin, kCrop}},
        {"", "3", {kMin, kCrop}},
        {"300", "0", {kMax, kMin, kCrop}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.w) + "x" + c.h);
        port.Clear();
        // A Yes to the crop question doesn't override a size out of range. Each row leaves the map
        // as it was, so the next one starts from the same 4 x 3.
        port.answers.push_back(Answer::Yes);
        Resize(c.w, c.h);
        EXPECT_EQ(port.messages, c.messages);
        EXPECT_TRUE(port.dialogs.back().ranOut) << "the dialog stays open";
        EXPECT_EQ(project().mapHeader().width, 4u);
    }
}

TEST_F(ResizeTest, SameSizeRebuildsWithoutAQuestionAndCancelChangesNothing) {
    const Project before = project();
    Resize("4", "3");
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(project().mapData, before.mapData);
    port.dialogScripts.push_back({DialogStep::Text(kResizeNewWidth, "9"), DialogStep::Click(kDialogCancel)});
    editor.Command(kCmdResizeMap);
    EXPECT_EQ(port.dialogs.back().result, kDialogCancel);
    EXPECT_EQ(project().mapHeader().width, 4u);
}

TEST_F(ResizeTest, MapsLargerThan255CanOnlyShrinkWithTheQuestion) {
    NewProject(300, 2);
    port.Clear();
    port.answers.push_back(Answer::Yes);
    // 255 is the limit itself, so only the crop question appears.
    Resize("255", "2");
    EXPECT_EQ(port.messages, (std::vector<Message>{kCrop}));
    EXPECT_EQ(project().mapHeader().width, 255u);
}

TEST(ResizeWithoutProject, DoesNothing) {
    FakePort port;
    DiskFiles files;
    Editor editor(port, files);
    editor.Command(kCmdResizeMap);
    EXPECT_TRUE(port.dialogs.empty());
}

}  // namespace
}  // namespace qnm::test
