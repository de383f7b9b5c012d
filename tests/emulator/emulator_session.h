#pragma once
// One ROM running in mednafen inside its own Xvfb, with a temporary HOME so that no setting of
// the machine's user is read or written: start, press keys, take screen snapshots, stop. Every
// wait is bounded, and both programs are ended by their process ids.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/surface.h"

namespace qnm::test {

class EmulatorSession {
public:
    // workDir must exist; the session keeps its HOME, logs and snapshots under it.
    explicit EmulatorSession(std::string workDir);
    ~EmulatorSession();
    EmulatorSession(const EmulatorSession&) = delete;
    EmulatorSession& operator=(const EmulatorSession&) = delete;

    // The programs the session needs that are not installed, space-separated ("" when none).
    static std::string MissingPrograms();

    // Starts the X server and the emulator on rom and waits for its window and for the ROM
    // to have drawn its first screen. False, with the reason in *why, on any failure.
    bool Start(const std::string& rom, std::string* why);
    // Takes the emulator's snapshot of the frame on screen (F9), pressing the key a second
    // time when no file appears. Nothing, with the reason, when neither attempt gave a picture.
    std::optional<Surface> Snapshot(std::string* why);
    // Holds the keys (X key names) for the given time, then releases them and lets the
    // emulator run a few frames more.
    bool HoldKeys(const std::vector<std::string>& keys, std::chrono::milliseconds time);
    // The file of the last snapshot taken ("" before the first).
    const std::string& LastSnapshotPath() const { return lastSnapshot_; }
    // Ends the emulator, then the X server.
    void Stop();
    // The last lines of the logs, for a failure message.
    std::string LogTail() const;

    // Keys of the emulated 3-button pad on port 1, as set on the emulator's command line.
    static constexpr const char* kRight = "d";
    static constexpr const char* kDown = "s";
    static constexpr const char* kButtonA = "j";

private:
    bool StartServer(std::string* why);
    std::optional<int> Xdotool(const std::vector<std::string>& args, std::string* output = nullptr);
    std::vector<std::string> Environment() const;

    std::string dir_;
    std::string home_;
    std::string log_;
    std::string display_;
    std::string window_;
    std::string romStem_;
    std::string lastSnapshot_;
    int snapshots_ = 0;  // snapshot files the emulator has written so far
    ChildProcess server_;
    ChildProcess emulator_;
};

}  // namespace qnm::test
