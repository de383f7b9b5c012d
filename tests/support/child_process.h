#pragma once
// A program a test starts (the emulator, the m68k toolchain): spawned with its own argument
// list and environment, and always ended by its process id (SIGTERM, then SIGKILL) within a
// bounded time, also when a test fails half-way.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace qnm::test {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (searched on PATH) with env as the whole environment; stdout and stderr
    // go to logPath (appended), stdin is /dev/null. keepFd stays open in the child (-1: none).
    // False when the program could not be started.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::string& logPath, int keepFd = -1);
    bool Running();
    pid_t Pid() const { return pid_; }
    // Waits up to timeout for the program to end; its exit status (128 + signal when killed),
    // or nothing when it still runs.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    // Ends the program: SIGTERM, and SIGKILL when it has not gone after grace.
    void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a program to its end within timeout (killed after it); its exit status, or nothing when
// it could not start or had to be killed. Output goes to logPath.
std::optional<int> RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                              const std::string& logPath, std::chrono::milliseconds timeout);

// The full path of a program found on PATH (or given as a path that exists), or "".
std::string FindProgram(const std::string& name);

}  // namespace qnm::test
