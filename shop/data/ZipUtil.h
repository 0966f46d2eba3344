#pragma once
#include <optional>
#include <string>
#include <vector>

// Archive operations the shop keeps but never uses: each does nothing.
class ZipUtil {
public:
    static void Unzip(const std::string& zipFilePath, const std::string& location);
    static void Zip(const std::string& zipFileName, const std::vector<std::string>& files);
    // Answers no list.
    static std::optional<std::vector<std::string>> ZipDirectoryContents(const std::string& zipFileName,
                                                                        const std::string& directoryPath);
};
