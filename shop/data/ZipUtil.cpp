/*
 * Empty bodies: no archive is read or written, and ZipDirectoryContents answers nullopt for every
 * input.
 */
#include "shop/data/ZipUtil.h"

void ZipUtil::Unzip(const std::string&, const std::string&) {}

void ZipUtil::Zip(const std::string&, const std::vector<std::string>&) {}

std::optional<std::vector<std::string>> ZipUtil::ZipDirectoryContents(const std::string&, const std::string&) {
    return std::nullopt;
}
