/*
 * Runs a ROM in mednafen on its own Xvfb display, sends it keys through xdotool and reads back the
 * PNG snapshots it writes. Start must succeed first: it brings up the X server, whose display
 * number goes into the environment of the programs run after it, then launches the emulator and
 * polls for its window. Snapshot works out file names from the ROM's stem and a running count kept
 * in the session. Both long-running programs log to one file, which LogTail reads for failure
 * messages.
 */
#include "emulator_session.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "png_image.h"

namespace qnm::test {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kProgramTimeout(10000);  // one xdotool call
constexpr milliseconds kServerTimeout(15000);   // the X server's display number
constexpr milliseconds kWindowTimeout(20000);   // the emulator's window
// This and kSettle are plain sleeps that are spent in full, while the server, window and snapshot
// limits are deadlines whose loops end as soon as the awaited thing appears.
constexpr milliseconds kFirstScreen(1500);      // the ROM's set-up and its first frames
constexpr milliseconds kSnapshotTimeout(6000);  // one snapshot file
constexpr milliseconds kSettle(400);            // frames after a key change

// A file that cannot be opened gives an empty string, so callers need no separate check.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Pads to at least four digits, so 7 becomes "0007"; longer numbers are not cut.
std::string Fixed4(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

}  // namespace

// The initialisers read dir_, not workDir, which has been moved from. That works because dir_ is
// declared before home_ and log_ in the class.
EmulatorSession::EmulatorSession(std::string workDir)
    : dir_(std::move(workDir)), home_(dir_ + "/home"), log_(dir_ + "/session.log") {
    mkdir(home_.c_str(), 0700);
    mkdir((dir_ + "/run").c_str(), 0700);
}

EmulatorSession::~EmulatorSession() { Stop(); }

std::string EmulatorSession::MissingPrograms() {
    std::string missing;
    for (const char* p : {"mednafen", "Xvfb", "xdotool"})
        if (FindProgram(p).empty()) missing += (missing.empty() ? "" : " ") + std::string(p);
    return missing;
}

// Built afresh on each call because display_ is still empty when the X server itself is started
// and is filled in afterwards.
std::vector<std::string> EmulatorSession::Environment() const {
    const char* path = std::getenv("PATH");
    return {"HOME=" + home_, "DISPLAY=" + display_, "XDG_RUNTIME_DIR=" + dir_ + "/run",
            "PATH=" + std::string(path ? path : "/usr/bin:/bin"), "SDL_AUDIODRIVER=dummy", "LANG=C"};
}

bool EmulatorSession::StartServer(std::string* why) {
    int fds[2];
    if (pipe(fds) != 0) {
        *why = "no pipe for the X server's display number";
        return false;
    }
    // With -displayfd the server picks a free display itself and writes its number to the given
    // descriptor, so sessions running side by side need not agree on one.
    const bool started = server_.Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x480x24",
                                        "-nolisten", "tcp", "-noreset"},
                                       Environment(), log_, fds[1]);
    // Our copy of the write end must be closed, or the pipe would never report its end if Xvfb
    // exits, and the loop below would run to its deadline.
    close(fds[1]);
    std::string number;
    const auto end = std::chrono::steady_clock::now() + kServerTimeout;
    while (started && number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd p{fds[0], POLLIN, 0};
        // Waits at most 200 ms at a time so that the deadline is checked even when nothing
        // arrives. The number may come in pieces, so reading goes on until the newline.
        if (poll(&p, 1, 200) > 0) {
            char buf[32];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, size_t(n));
        }
    }
    close(fds[0]);
    number = Trim(number);
    if (!started || number.empty()) {
        *why = started ? "Xvfb gave no display number in time" : "Xvfb could not be started";
        return false;
    }
    display_ = ":" + number;
    return true;
}

bool EmulatorSession::Start(const std::string& rom, std::string* why) {
    if (!StartServer(why)) return false;
    const size_t slash = rom.find_last_of('/');
    // For "/tmp/x/small.bin" the name is "small.bin" and the stem "small", which Snapshot needs to
    // find "small-0000.png".
    const std::string name = rom.substr(slash == std::string::npos ? 0 : slash + 1);
    romStem_ = name.substr(0, name.find_last_of('.'));
    snapshots_ = 0;
    const std::vector<std::string> argv = {
        "mednafen", "-sound", "0", "-video.driver", "softfb", "-video.fs", "0",
        "-md.videoip", "0", "-md.stretch", "0", "-md.correct_aspect", "0",
        "-md.xscale", "1", "-md.yscale", "1", "-md.region", "overseas_ntsc",
        "-md.input.port1", "gamepad",
        "-md.input.port1.gamepad.up", "keyboard 0x0 26",      // w
        "-md.input.port1.gamepad.down", "keyboard 0x0 22",    // s
        "-md.input.port1.gamepad.left", "keyboard 0x0 4",     // a
        "-md.input.port1.gamepad.right", "keyboard 0x0 7",    // d
        "-md.input.port1.gamepad.a", "keyboard 0x0 13",       // j
        "-filesys.path_snap", home_ + "/snaps", rom};
    mkdir((home_ + "/snaps").c_str(), 0700);
    if (!emulator_.Start(argv, Environment(), log_)) {
        *why = "mednafen could not be started";
        return false;
    }
    const auto end = std::chrono::steady_clock::now() + kWindowTimeout;
    while (std::chrono::steady_clock::now() < end) {
        // Looked at before each search, so an emulator that dies early is reported at once and not
        // after the whole window timeout.
        if (!emulator_.Running()) {
            *why = "mednafen ended before showing a window";
            return false;
        }
        std::string out;
        if (Xdotool({"search", "--pid", std::to_string(emulator_.Pid())}, &out) == 0) {
            std::istringstream lines(out);
            // The search prints one window id per line; the first is used.
            std::getline(lines, window_);
            window_ = Trim(window_);
            if (!window_.empty()) break;
        }
        std::this_thread::sleep_for(milliseconds(200));
    }
    if (window_.empty()) {
        *why = "no mednafen window appeared in time";
        return false;
    }
    // No window manager runs here: give the window the keyboard and keep the pointer on it.
    Xdotool({"mousemove", "--window", window_, "16", "16"});
    Xdotool({"windowfocus", window_});
    std::this_thread::sleep_for(kFirstScreen);
    return true;
}

std::optional<int> EmulatorSession::Xdotool(const std::vector<std::string>& args, std::string* output) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string out = dir_ + "/xdotool.out";
    // Removes the previous call's output so that it cannot be mistaken for this call's, for
    // instance as a window id.
    std::remove(out.c_str());
    const std::optional<int> status = RunProgram(argv, Environment(), out, kProgramTimeout);
    if (output) *output = ReadText(out);
    return status;
}

std::optional<Surface> EmulatorSession::Snapshot(std::string* why) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int before = snapshots_;
        // An empty status also compares unequal to 0, so a call that gave no exit code counts as a
        // failed press and uses up one attempt.
        if (Xdotool({"key", "F9"}) != 0) {
            *why = "xdotool could not press F9";
            continue;
        }
        const auto end = std::chrono::steady_clock::now() + kSnapshotTimeout;
        while (std::chrono::steady_clock::now() < end) {
            // A key press that was lost on the first try may land later: take any new file.
            for (int k = before; k < before + 2; ++k) {
                // With before at 2 and stem "small", this looks for small-0002.png and then
                // small-0003.png. A file that cannot be read as a picture yet is simply tried
                // again in the next round.
                const std::string path = home_ + "/snaps/" + romStem_ + "-" + Fixed4(k) + ".png";
                std::optional<Surface> picture = ReadPng(path, why);
                if (picture) {
                    // Continues from the number actually found: if 0003 turned up, the next search
                    // starts at 0004.
                    snapshots_ = k + 1;
                    lastSnapshot_ = path;
                    return picture;
                }
            }
            std::this_thread::sleep_for(milliseconds(100));
        }
        *why = "no snapshot file appeared after F9 (" + *why + ")";
    }
    return std::nullopt;
}

bool EmulatorSession::HoldKeys(const std::vector<std::string>& keys, milliseconds time) {
    std::vector<std::string> down = {"keydown"}, up = {"keyup"};
    down.insert(down.end(), keys.begin(), keys.end());
    up.insert(up.end(), keys.begin(), keys.end());
    const bool pressed = Xdotool(down) == 0;
    std::this_thread::sleep_for(time);
    // Sent even when the press failed, so that no key stays down for the steps that follow.
    const bool released = Xdotool(up) == 0;
    std::this_thread::sleep_for(kSettle);
    return pressed && released;
}

// The emulator goes first because it is a client of the server's display. The destructor calls
// this too, so a Start that failed half-way still gets its programs ended.
void EmulatorSession::Stop() {
    emulator_.Stop();
    server_.Stop();
}

std::string EmulatorSession::LogTail() const {
    const std::string text = ReadText(log_);
    // Keeps the last 2000 bytes, so the first line shown may be cut.
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

}  // namespace qnm::test
