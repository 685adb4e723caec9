#pragma once
// Files the programs read (pictures, music): only regular files are opened.
#include <cstdio>
#include <memory>
#include <string>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct RegularFile {
    std::unique_ptr<std::FILE, FileCloser> file;  // open for reading; null when refused
    long long size = 0;                           // in bytes, as it was opened
    std::string error;                            // the system's reason, when refused
};

// Opens `path` (as the file system takes it) for reading when it is a regular file. A FIFO, a
// device, a socket or a directory is refused without being read or waited on: `fopen` on a
// FIFO blocks until a writer comes, and a device such as /dev/zero never ends.
RegularFile OpenRegularFile(const std::string& path);

}  // namespace platform
