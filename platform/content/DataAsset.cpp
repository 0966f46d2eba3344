/*
 * Sets name and path together, taking the strings over by move.
 */
#include "platform/content/DataAsset.h"

namespace platform {

void DataAsset::SetIdentity(std::string name, std::string path) {
    name_ = std::move(name);
    path_ = std::move(path);
}

}  // namespace platform
