#include "platform/Files.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

RegularFile Refused(const char* why) {
    RegularFile refused;
    refused.error = why;
    return refused;
}

RegularFile NotRegular(mode_t mode) { return Refused(S_ISDIR(mode) ? std::strerror(EISDIR) : "Not a regular file"); }

}  // namespace

RegularFile OpenRegularFile(const std::string& path) {
    // Looked at before it is opened: opening a device can do something by itself.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Refused(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return NotRegular(info.st_mode);
    // The path may have been replaced since: without O_NONBLOCK, opening a FIFO put there would
    // wait for a writer. What was opened is checked again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Refused(std::strerror(errno));
    RegularFile out;
    if (::fstat(fd, &info) != 0) {
        out = Refused(std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        out = NotRegular(info.st_mode);
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        out.file.reset(::fdopen(fd, "rb"));
        if (!out.file) out = Refused(std::strerror(errno));
    }
    if (!out.file) {
        ::close(fd);
        return out;
    }
    out.size = static_cast<long long>(info.st_size);
    return out;
}

}  // namespace platform
