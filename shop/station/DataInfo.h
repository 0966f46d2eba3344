#pragma once
#include <string>

// One name/value pair of a station file. The member names are the file's own spelling.
struct DataInfo {
    std::string paramaterName;
    std::string parameterValue;

    bool operator==(const DataInfo&) const = default;
};
