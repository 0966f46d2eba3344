/*
 * Stores text files in a folder and keeps one DataManager as the shared instance across scene
 * loads. Awake settles which object that is, Start preserves it, and the static Read and Write do
 * the file work for the templates in the header.
 */
#include "shop/data/DataManager.h"

#include "platform/content/Declaration.h"
#include "platform/core/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"

platform::Ref<DataManager> DataManager::_instance;

void DataManager::Awake() {
    // The first to awake stays; a later one destroys its own object and leaves _instance alone.
    if (_instance && _instance.get() != this) {
        world().Destroy(gameObject());
    } else {
        _instance = this;
    }
    basePath = platform::PersistentData::Path();
}

void DataManager::Start() {
    if (_instance.get() == this) world().DontDestroyOnLoad(gameObject());
}

void DataManager::Write(const std::string& folder, const std::string& dataName, const std::string& json) {
    platform::Files::WriteText(folder + "/" + dataName, json, platform::Files::Durability::Background).ThrowIfFailed();
}

std::string DataManager::Read(const std::string& folder, const std::string& dataName) {
    const std::string path = folder + "/" + dataName;
    // A missing file reads as empty text, which Load answers with nullopt.
    if (!platform::Files::Exists(path)) return {};
    return platform::Files::ReadText(path).Value();
}

void DataManager::LogLoadFailure(const std::string& file, const std::string& failure) {
    platform::Log::Error("DataManager: Load failed. \"" + file + "\": " + failure);
}

void DataManager::Declare(platform::Declaration<DataManager>&) {}
