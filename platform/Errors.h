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

// The JPEG decoder refused the data; Code() is libjpeg's own message number. From a file, the
// text names the file: JPEG error #42 in "src/1.jpg": Empty input file.
class EJPEG : public EPlatformError {
public:
    EJPEG(int code, const std::string& message, const std::string& file = {})
        : EPlatformError("JPEG error #" + std::to_string(code) + (file.empty() ? "" : " in \"" + file + "\"") +
                         (message.empty() ? "" : ": " + message)),
          code_(code),
          message_(message) {}
    int Code() const { return code_; }
    const std::string& Message() const { return message_; }  // the decoder's text alone

private:
    int code_;
    std::string message_;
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
