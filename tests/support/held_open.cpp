/*
 * Keeps a file open in a second process: the constructor forks a child that opens the file
 * read-only, reports the result through a pipe, then sleeps until killed. The constructor returns
 * only once the child reports success; the destructor kills and reaps the child.
 */
#include "support/held_open.h"

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

HeldOpenFile::HeldOpenFile(const std::filesystem::path& file) {
    int ready[2];
    if (pipe(ready) != 0)
        throw std::runtime_error("pipe failed");
    // The path string is made before fork so the child needs no allocation.
    const std::string path = file.string();
    child_ = fork();
    if (child_ < 0)
        throw std::runtime_error("fork failed");
    if (child_ == 0) {
        // Only async-signal-safe calls between fork and the end of the child.
        close(ready[0]);
        const int fd = open(path.c_str(), O_RDONLY);
        const char answer = fd >= 0 ? '1' : '0';
        if (write(ready[1], &answer, 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    close(ready[1]);
    char answer = '0';
    // A read of no bytes means the child died before writing, which counts as not opened.
    const bool opened = read(ready[0], &answer, 1) == 1 && answer == '1';
    close(ready[0]);
    if (!opened)
        throw std::runtime_error("the child could not open " + path);
}

HeldOpenFile::~HeldOpenFile() {
    if (child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
}
