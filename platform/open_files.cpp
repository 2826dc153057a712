#include "platform/open_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace platform {

namespace {

bool isNumber(const char* name) {
    if (*name == '\0')
        return false;
    for (; *name; ++name) {
        if (*name < '0' || *name > '9')
            return false;
    }
    return true;
}

// The regular files behind the descriptors of one process (fdDir is its /proc/<pid>/fd).
void addDescriptorsOf(int fdDir, OpenFiles& files) {
    DIR* dir = fdopendir(fdDir);
    if (!dir) {
        close(fdDir);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat st;
        // Following the descriptor's link gives the open file itself, even a deleted one.
        if (fstatat(dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
            files.add(st.st_dev, st.st_ino);
    }
    closedir(dir);
}

} // namespace

OpenFiles OpenFiles::ofRunningProcesses() {
    OpenFiles files;
    DIR* proc = opendir("/proc");
    if (!proc)
        return files;
    // The cleaner's own descriptors are not "another program": it holds no listed file open.
    const std::string self = std::to_string(getpid());
    while (const dirent* entry = readdir(proc)) {
        if (!isNumber(entry->d_name) || self == entry->d_name)
            continue;
        const std::string fdPath = std::string(entry->d_name) + "/fd";
        const int fdDir = openat(dirfd(proc), fdPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fdDir >= 0)
            addDescriptorsOf(fdDir, files);
    }
    closedir(proc);
    return files;
}

void OpenFiles::add(std::uint64_t device, std::uint64_t inode) {
    files_.insert({device, inode});
}

bool OpenFiles::contains(std::uint64_t device, std::uint64_t inode) const {
    return !files_.empty() && files_.count({device, inode}) > 0;
}

} // namespace platform
