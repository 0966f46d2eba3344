#pragma once
#include <optional>
#include <string>
#include <utility>

namespace platform {

// A value or the text of the failure that prevented it; save code never throws.
template <class T>
class SaveResult {
public:
    static SaveResult Ok(T value) {
        SaveResult r;
        r.value_.emplace(std::move(value));
        return r;
    }
    static SaveResult Fail(std::string error) {
        SaveResult r;
        r.error_ = std::move(error);
        return r;
    }

    bool IsOk() const { return value_.has_value(); }
    explicit operator bool() const { return IsOk(); }
    T& Value() & { return *value_; }
    const T& Value() const& { return *value_; }
    T&& Value() && { return std::move(*value_); }
    const std::string& Error() const { return error_; }

private:
    SaveResult() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace platform
