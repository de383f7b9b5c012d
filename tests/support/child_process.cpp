/*
 * Starts a program with fork and execve and follows it by its process id until it ends or a
 * deadline passes. Start does its lookup and allocation before the fork. Wait alone reaps the
 * child and keeps the result in status_, which Stop reads before it signals and Running reaches
 * through a zero timeout. RunProgram joins these into one bounded run.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace qnm::test {
namespace {

// Uses the shell's convention: exit code 3 gives 3, death by SIGKILL (9) gives 128 + 9 = 137.
std::optional<int> DecodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return std::nullopt;
}

}  // namespace

ChildProcess::~ChildProcess() { Stop(); }

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::string& logPath, int keepFd) {
    if (argv.empty() || pid_ > 0) return false;
    const std::string program = FindProgram(argv[0]);
    if (program.empty()) return false;
    // The arrays borrow the strings of argv and env, and each needs a closing null for execve.
    // They are built here because allocating is not async-signal-safe after the fork.
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (in >= 0) dup2(in, 0);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != keepFd) close(fd);
        setpgid(0, 0);  // its own group, so a terminal's signals do not reach it
        execve(program.c_str(), args.data(), envp.data());
        // Reached only when execve fails. Start has already returned true by then, so the failure
        // shows up as status 127 from Wait.
        _exit(127);
    }
    pid_ = pid;
    status_.reset();
    return true;
}

bool ChildProcess::Running() { return pid_ > 0 && !Wait(std::chrono::milliseconds(0)); }

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    // A child can be reaped only once, so later calls get the stored status.
    if (status_) return status_;
    if (pid_ <= 0) return std::nullopt;
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            status_ = DecodeStatus(status);
            if (!status_) status_ = -1;
            return status_;
        }
        if (r < 0) {
            status_ = -1;
            return status_;
        }
        // Checked after waitpid, so a zero timeout still polls once.
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
    // Once reaped, the process id may belong to another process and must not be signalled.
    if (pid_ <= 0 || status_) return;
    kill(pid_, SIGTERM);
    if (Wait(grace)) return;
    kill(pid_, SIGKILL);
    Wait(std::chrono::milliseconds(5000));
}

std::optional<int> RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                              const std::string& logPath, std::chrono::milliseconds timeout) {
    ChildProcess child;
    if (!child.Start(argv, env, logPath)) return std::nullopt;
    const std::optional<int> status = child.Wait(timeout);
    // Stop reaps the child, but the local status stays empty, so a timed-out run returns nothing.
    if (!status) child.Stop();
    return status;
}

std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    dirs += ":/usr/games";  // where Debian puts the emulator
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t colon = dirs.find(':', start);
        const std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // Empty entries are skipped: "/a::/b" tries /a, then /b.
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return "";
}

}  // namespace qnm::test
