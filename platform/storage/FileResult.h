#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace platform {

// The outcome of a file operation that answers nothing: success, or an error whose message names the path
// and the cause, ready for the log ("Could not write \"/data/x\": No space left on device").
class FileStatus {
public:
    FileStatus() = default;   // success
    static FileStatus Failure(std::error_code code, std::string message) {
        FileStatus status;
        status.code = code ? code : std::make_error_code(std::errc::io_error);
        status.message = std::move(message);
        return status;
    }

    bool Ok() const { return !code; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return message; }   // empty on success
    std::error_code Code() const { return code; }

    // For callers that pass failures on as exceptions.
    void ThrowIfFailed() const {
        if (!Ok()) {
            throw std::runtime_error(message);
        }
    }

private:
    std::error_code code;
    std::string message;
};

// A value read from a file, or the error that prevented it (see FileStatus).
template <typename T>
class FileResult {
public:
    FileResult(T value) : value(std::move(value)) {}   // success; implicit so that readers can return a value
    FileResult(FileStatus failure) : status(std::move(failure)) {
        if (status.Ok()) {
            status = FileStatus::Failure({}, "FileResult made from a success without a value");
        }
    }

    bool Ok() const { return status.Ok(); }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return status.Error(); }
    std::error_code Code() const { return status.Code(); }
    const FileStatus& Status() const { return status; }

    // The value; throws std::runtime_error with the error message when the operation failed.
    const T& Value() const& {
        status.ThrowIfFailed();
        return *value;
    }
    T Value() && {   // by value, so that "for (auto& x : Files::List(dir).Value())" holds no dangling reference
        status.ThrowIfFailed();
        return std::move(*value);
    }
    T ValueOr(T fallback) const& { return Ok() ? *value : std::move(fallback); }
    T ValueOr(T fallback) && { return Ok() ? std::move(*value) : std::move(fallback); }

private:
    std::optional<T> value;
    FileStatus status;
};

}  // namespace platform
