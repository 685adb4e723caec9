#pragma once
// The platform's error classes. Every error the layer raises derives from EPlatformError,
// so the handler guard can report it with its own text.
#include <stdexcept>
#include <string>

namespace platform {

class EPlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened: the message names the file and the system's reason.
class EFOpenError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

// The JPEG decoder refused the data; Code() is libjpeg's own message number.
class EJPEG : public EPlatformError {
public:
    EJPEG(int code, const std::string& message)
        : EPlatformError("JPEG error #" + std::to_string(code) + (message.empty() ? "" : ": " + message)),
          code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

// A picture file that no decoder takes, or a bitmap that is damaged.
class EInvalidGraphic : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

// Checked arithmetic and indexes.
class EIntOverflow : public EPlatformError {
public:
    EIntOverflow() : EPlatformError("Integer overflow") {}
};

class ERangeError : public EPlatformError {
public:
    ERangeError() : EPlatformError("Range check error") {}
};

}  // namespace platform
