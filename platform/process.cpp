/*
 * Runs a command, found through PATH and without a shell, and collects its standard output through
 * a pipe. One deadline covers both reading the output and waiting for the exit. A program still
 * running at the deadline is killed together with its process group and reaped. Only a normal exit
 * with status 0 yields the output.
 */
#include "platform/process.h"

#include "common/letter_case.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Passed to posix_spawnp, so the child inherits this process's environment.
extern char** environ;

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Clamped at zero, so once the deadline has passed, poll returns at once and the wait loop
    // stops.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads the pipe to its end; false when the deadline came first.
bool readUntilEnd(int fd, Clock::time_point deadline, std::string& output) {
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, millisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char buffer[4096];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        // End of file comes only when every holder of the write end, the child and anything it
        // started, has closed it.
        if (count <= 0)
            return true;
        output.append(buffer, static_cast<std::size_t>(count));
    }
}

// Waits for the program to end; false when the deadline came first. A program may close its
// output and go on running.
bool waitUntilEnd(pid_t pid, Clock::time_point deadline, int& status) {
    for (;;) {
        // WNOHANG with a 5 ms sleep lets the deadline be checked between tries.
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return true;
        if (ended < 0 && errno != EINTR)
            return false;
        if (millisecondsLeft(deadline) == 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

std::optional<std::string> programOutput(const std::vector<std::string>& command,
                                         std::chrono::milliseconds timeLimit) {
    if (command.empty())
        return std::nullopt;
    const Clock::time_point deadline = Clock::now() + timeLimit;
    int pipeFds[2];
    // With O_CLOEXEC neither end reaches the child, except the copy that dup2 makes on its
    // standard output.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Its own process group, so that a program left running at the limit is killed together
    // with whatever it started (which may hold the output open).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 makes the child lead a new group whose id is its pid; kill(-pid) below relies on
    // that.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // The parent's write end was closed just above, on success too; without that, the read below
    // would never see end of file.
    if (error != 0) {
        ::close(pipeFds[0]);
        return std::nullopt;
    }

    std::string output;
    int status = 0;
    // waitUntilEnd runs only when the output was read to its end, and both steps use the same
    // deadline.
    const bool finished =
        readUntilEnd(pipeFds[0], deadline, output) && waitUntilEnd(pid, deadline, status);
    ::close(pipeFds[0]);
    if (!finished) {
        ::kill(-pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return std::nullopt;
    }
    // Death by a signal or a nonzero exit status also gives nullopt, even when output was read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

std::string programAnswer(const std::vector<std::string>& command,
                          std::chrono::milliseconds timeLimit) {
    const auto output = programOutput(command, timeLimit);
    // Any failure becomes an empty answer.
    return output ? std::string(common::trimmedBlanks(*output)) : std::string();
}

} // namespace platform
