#pragma once

#include <filesystem>
#include <sys/types.h>

// A file held open by a child process while this object lives: what Windows calls a file in
// use by another program.
class HeldOpenFile {
public:
    explicit HeldOpenFile(const std::filesystem::path& file);
    ~HeldOpenFile();
    HeldOpenFile(const HeldOpenFile&) = delete;
    HeldOpenFile& operator=(const HeldOpenFile&) = delete;

private:
    pid_t child_ = -1;
};
