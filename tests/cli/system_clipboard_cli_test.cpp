// An edit script on the system clipboard: without a display it says so and stops; under an X
// server it pastes what another running program, the editor's own window, copied there.

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "child_process.h"
#include "fixtures.h"
#include "platform/bytes.h"

namespace qnm::test {
namespace {

using namespace std::chrono_literals;

std::string Text(const std::string& path) {
    const Bytes b = ReadFile(path);
    return std::string(b.begin(), b.end());
}

// A project of 6 x 4 cells over 5 tiles whose cell (x, y) holds fieldB 1 + x % 4, fieldA
// 1 + y % 4 with flips x % 4 on Field A, and sprite y % 2; written as stem's four files.
void WriteProject(const std::string& stem, bool painted) {
    Bytes map(20 + 6 * 4 * 16, 0);
    map[0] = 'Q', map[1] = 'N', map[2] = 'M', map[5] = 3;
    PutLE32(map.data() + 8, 6);
    PutLE32(map.data() + 12, 4);
    for (uint32_t y = 0; y < 4 && painted; ++y)
        for (uint32_t x = 0; x < 6; ++x) {
            uint8_t* c = map.data() + 20 + (x + y * 6) * 16;
            PutLE16(c, uint16_t(1 + x % 4));
            PutLE16(c + 2, uint16_t(1 + y % 4));
            PutLE16(c + 4, uint16_t(y % 2));
            PutLE16(c + 6, uint16_t((x % 4) << 8));
        }
    WriteFile(stem + ".qnm", map);
    WriteFile(stem + ".qnt", QntFile(5));
    WriteFile(stem + ".qno", {'Q', 'N', 'O', 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    WriteFile(stem + ".qng", {'Q', 'N', 'G', 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

class SystemClipboardCli : public ::testing::Test {
public:
    std::vector<std::string> Environment(const std::string& display) const {
        const char* path = std::getenv("PATH");
        std::vector<std::string> env = {"HOME=" + dir.path(), "XDG_CONFIG_HOME=" + dir / "config",
                                        "XDG_RUNTIME_DIR=" + dir / "run", "LANG=C",
                                        "PATH=" + std::string(path ? path : "/usr/bin:/bin")};
        if (!display.empty()) {
            env.push_back("DISPLAY=" + display);
            env.push_back("QT_QPA_PLATFORM=xcb");
        }
        return env;
    }
    // Runs quenmark-cli edit on stem with the script; its exit status, its output in out.
    std::optional<int> Edit(const std::string& stem, const std::string& script, const std::string& display,
                            std::string& out) {
        WriteFile(dir / "script.txt", Bytes(script.begin(), script.end()));
        std::filesystem::remove(dir / "cli.log");
        const std::optional<int> status =
            RunProgram({QNM_CLI, "edit", stem, "--script", dir / "script.txt", "--system-clipboard"},
                       Environment(display), dir / "cli.log", 20s);
        out = Text(dir / "cli.log");
        return status;
    }

    TempDir dir;
};

TEST_F(SystemClipboardCli, WithoutADisplayTheScriptSaysWhatItNeedsAndNothingIsSaved) {
    WriteProject(dir / "dst", false);
    const Bytes before = ReadFile(dir / "dst.qnm");
    std::string out;
    EXPECT_EQ(Edit(dir / "dst", "select-all\ndelete\n", "", out), std::optional<int>(1));
    EXPECT_EQ(out,
              "quenmark-cli: --system-clipboard needs a display: set DISPLAY or WAYLAND_DISPLAY (or "
              "QT_QPA_PLATFORM)\n");
    EXPECT_EQ(ReadFile(dir / "dst.qnm"), before);
}

TEST_F(SystemClipboardCli, AScriptPastesWhatTheEditorsWindowCopied) {
    const std::string window = std::string(QNM_BINARY_DIR) + "/bin/quenmark";
    if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty() || !FileExists(window))
        GTEST_SKIP() << "needs Xvfb, xdotool and the editor's window";
    std::filesystem::create_directories(dir / "run");
    std::filesystem::permissions(dir / "run", std::filesystem::perms::owner_all);
    WriteProject(dir / "src", true);
    WriteProject(dir / "dst", false);

    // An X server of its own, which says its display number on a pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ChildProcess server;
    ASSERT_TRUE(server.Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten",
                              "tcp", "-noreset"},
                             Environment(""), dir / "xvfb.log", fds[1]));
    close(fds[1]);
    std::string number;
    for (int i = 0; i < 50 && number.find('\n') == std::string::npos; ++i) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 200) > 0) {
            char buf[32];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, size_t(n));
        }
    }
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << Text(dir / "xvfb.log");
    const std::string display = ":" + number.substr(0, number.find('\n'));

    // The window opens the source project on its combined tab, selects all and copies.
    ChildProcess editor;
    ASSERT_TRUE(editor.Start({window, dir / "src.qnm"}, Environment(display), dir / "editor.log"));
    std::string id;
    for (int i = 0; i < 100 && id.empty(); ++i) {
        std::this_thread::sleep_for(100ms);
        RunProgram({"xdotool", "search", "--name", "^QNM - src$"}, Environment(display), dir / "search.log", 5s);
        id = Text(dir / "search.log");
        id = id.substr(0, id.find('\n'));
        std::filesystem::remove(dir / "search.log");
    }
    ASSERT_FALSE(id.empty()) << Text(dir / "editor.log");
    RunProgram({"xdotool", "windowfocus", "--sync", id}, Environment(display), dir / "keys.log", 5s);
    RunProgram({"xdotool", "key", "--window", id, "ctrl+shift+a", "ctrl+c"}, Environment(display), dir / "keys.log",
               5s);

    // The script pastes it into the empty project; the window may take a moment to copy.
    std::string out;
    std::optional<int> status;
    for (int attempt = 0; attempt < 20; ++attempt) {
        status = Edit(dir / "dst", "tab combined\npaste 0 0\nprint cell 1 2\nprint cell 5 3\n", display, out);
        if (status == std::optional<int>(0)) break;
        std::this_thread::sleep_for(250ms);
    }
    ASSERT_EQ(status, std::optional<int>(0)) << out << Text(dir / "editor.log");
    // fieldB fieldA sprite prop: the source's cells, Field A's flips in prop's high byte.
    EXPECT_NE(out.find("1 2 2 3 0 256\n5 3 2 4 1 256\n"), std::string::npos) << out;
    editor.Stop();
    server.Stop();
}

}  // namespace
}  // namespace qnm::test
