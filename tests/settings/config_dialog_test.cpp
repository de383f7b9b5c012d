// The Configuration dialog as a person uses it: the controls it shows, the "global" box that
// follows the format, the colour chooser, OK and Cancel.

#include "settings/config_dialog.h"

#include <gtest/gtest.h>

#include "counting_host.h"
#include "fake_port.h"
#include "platform/ids.h"
#include "settings/settings.h"

namespace qnm::test {
namespace {

// Opens the real dialog through the settings, with a fake port that supplies the steps and answers
// and records what was shown. A test sets the stored configuration, calls Run, then looks at the
// returned control, the port's records and the configuration.
class ConfigDialogTest : public ::testing::Test {
public:
    // Runs the dialog with steps and returns the control as it stood at the end.
    DialogControl Run(std::vector<DialogStep> steps, int control) {
        // The script has to be queued before Config opens the dialog that plays it.
        port.dialogScripts.push_back(std::move(steps));
        settings.Config();
        for (const auto& [id, c] : port.dialogs.back().controls)
            if (id == control) return c;
        // Marks the test as failed but does not stop it; the caller goes on with a default
        // control.
        ADD_FAILURE() << "no control " << control;
        return {};
    }
    // The live configuration, not a copy: tests set the starting values through it and read back
    // what OK stored.
    Configuration& config() { return settings.configuration; }

    // Declared before settings, which is built from port and files and so needs both to exist
    // first.
    FakePort port;
    DiskFiles files;
    CountingSettings settings{port, files, ""};
};

TEST_F(ConfigDialogTest, ShowsTheFormatsTheGlobalBoxAndTheColourButton) {
    config().format = kFormatSgcc;
    config().option = 1;
    const DialogControl combo = Run({}, kConfigFormat);
    // Refers to the latest run's record, so it is read here before the next Run adds another.
    const DialogRun& run = port.dialogs.back();
    EXPECT_EQ(run.resourceId, 1024);
    EXPECT_EQ(run.caption, "Configuration");
    EXPECT_EQ(combo.items,
              (std::vector<std::string>{"XGCC Asm", "SGCC Asm", "Pure C", "Drelnix", "GNU as (m68k)", "C (GCC)"}));
    EXPECT_EQ(combo.selection, 1);
    const DialogControl global = Run({}, kConfigGlobal);
    EXPECT_EQ(global.label, "global");
    EXPECT_TRUE(global.checked);
    EXPECT_TRUE(global.enabled);
    EXPECT_EQ(Run({}, -1).label, "Output format :");
    EXPECT_EQ(Run({}, -2).label, "Select/Grid color :");
    EXPECT_EQ(Run({}, kDialogOk).label, "OK");
    EXPECT_EQ(Run({}, kDialogCancel).label, "Cancel");
    EXPECT_EQ(settings.changes, 0);  // each run was closed without OK
}

TEST_F(ConfigDialogTest, GlobalIsUsableOnlyForTheAssemblerFormatsAndKeepsItsMark) {
    config().option = 1;
    const struct {
        int format;
        bool enabled;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, false}, {5, false}};
    // No step presses OK, so the stored settings stay the same and every row opens the dialog from
    // the same state.
    for (const auto& c : cases) {
        const DialogControl g = Run({DialogStep::Choose(kConfigFormat, c.format)}, kConfigGlobal);
        EXPECT_EQ(g.enabled, c.enabled) << c.format;
        EXPECT_TRUE(g.checked) << c.format;
    }
    // Pure C, then XGCC again: enabled with the same state.
    const DialogControl back =
        Run({DialogStep::Choose(kConfigFormat, 2), DialogStep::Choose(kConfigFormat, 0)}, kConfigGlobal);
    EXPECT_TRUE(back.enabled);
    EXPECT_TRUE(back.checked);
}

TEST_F(ConfigDialogTest, OkStoresFormatGlobalAndColourAndRedrawsTheViews) {
    // The colour the chooser will hand back. The highest of the three bytes is blue, so this is
    // blue 0xFF, green 0x80, red 0.
    port.colourAnswers.push_back(0x00FF8000u);
    Run({DialogStep::Choose(kConfigFormat, 1), DialogStep::Check(kConfigGlobal, true), DialogStep::Click(kConfigColor),
         DialogStep::Click(kDialogOk)},
        kConfigFormat);
    EXPECT_EQ(port.dialogs.back().result, kDialogOk);
    EXPECT_EQ(config().format, 1);
    EXPECT_EQ(config().option, 1);
    EXPECT_EQ(config().color, 0x00FF8000u);
    EXPECT_EQ(port.colourRequests, (std::vector<uint32_t>{255u}));  // the chooser starts at the current colour
    EXPECT_EQ(port.invalidated, (std::vector<int>{kConfigColor}));  // the button repaints
    // Three values changed, but OK reports them as one change.
    EXPECT_EQ(settings.changes, 1);
}

TEST_F(ConfigDialogTest, OkStoresTheGameFormats) {
    for (int format : {kFormatGas, kFormatGcc}) {
        Run({DialogStep::Choose(kConfigFormat, format), DialogStep::Click(kDialogOk)}, kConfigFormat);
        EXPECT_EQ(config().format, format);
        // Opened again, the dialog shows the stored format.
        EXPECT_EQ(Run({}, kConfigFormat).selection, format);
    }
}

// Choosing format 2 disables the box without clearing its mark, and OK writes that mark back, so
// option stays 1 instead of falling to 0.
TEST_F(ConfigDialogTest, AHiddenGlobalSettingSurvivesAVisitToC) {
    config().option = 1;
    Run({DialogStep::Choose(kConfigFormat, 2), DialogStep::Click(kDialogOk)}, kConfigGlobal);
    EXPECT_EQ(config().format, 2);
    EXPECT_EQ(config().option, 1);
}

TEST_F(ConfigDialogTest, CancelAfterChoosingAColourChangesNothing) {
    config().color = 255;
    // The chooser does return a new colour here. The stored one stays 255 because the dialog edits
    // its own values and only OK copies them to the configuration.
    port.colourAnswers.push_back(0x0000FF00u);
    Run({DialogStep::Choose(kConfigFormat, 3), DialogStep::Click(kConfigColor), DialogStep::Click(kDialogCancel)},
        kConfigFormat);
    EXPECT_EQ(port.dialogs.back().result, kDialogCancel);
    EXPECT_EQ(config().color, 255u);
    EXPECT_EQ(config().format, 0);
    EXPECT_EQ(settings.changes, 0);
}

TEST_F(ConfigDialogTest, ACancelledColourChooserKeepsTheColourBeingEdited) {
    config().color = 0x123456;
    // No colour answer is queued, which the chooser reports as cancelled. OK then stores the
    // colour the dialog opened with, and no repaint of the button is asked for.
    Run({DialogStep::Click(kConfigColor), DialogStep::Click(kDialogOk)}, kConfigColor);
    EXPECT_EQ(config().color, 0x123456u);
    EXPECT_TRUE(port.invalidated.empty());
}

TEST_F(ConfigDialogTest, TheColourButtonIsPaintedInTheColourBeingEdited) {
    config().color = 0x00336699;  // blue 0x33, green 0x66, red 0x99
    // Driven directly instead of through Config, so the test calls Init, Input and the painting
    // itself, in the order a running dialog would need.
    ConfigDialog dialog(config(), port);
    dialog.Init();
    Surface s(10, 6);
    dialog.PaintColourButton(s, {0, 0, 10, 6});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(s.GetPixel(x, y), Rgb(0x99, 0x66, 0x33));
    // Only the low byte is set, which is red, so the second painting must give Rgb(0xFF, 0, 0). OK
    // is not pressed: the button follows the colour being edited, not the stored one.
    port.colourAnswers.push_back(0x000000FFu);
    dialog.Input(kConfigColor, FieldInput::Pressed);
    dialog.PaintColourButton(s, {0, 0, 10, 6});
    EXPECT_EQ(s.GetPixel(4, 3), Rgb(0xFF, 0, 0));
}

}  // namespace
}  // namespace qnm::test
