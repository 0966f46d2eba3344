/*
 * Lets content fields name a sound by path and scenes place an AudioSource. LoadClip resolves the
 * path, reads it under the catalogue's root and parses it, reporting trouble through the read
 * context, where AudioClip::LoadWav would log it and return null.
 */
#include "platform/audio/content/AudioContent.h"

#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavReader.h"
#include "platform/content/AssetKinds.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/content/ReadContext.h"
#include "platform/storage/Files.h"

namespace platform {

namespace {

std::shared_ptr<AudioClip> LoadClip(const nlohmann::json& value, ReadContext& ctx) {
    if (!value.is_string()) ctx.Fail("expected a sound as the path of a WAV file, not " + ReadContext::Describe(value));
    const std::string reference = value.get<std::string>();
    const std::string file = ctx.ResolveFile(reference, "sound file");
    const std::string path = (ctx.catalogue().root() / file).string();
    auto bytes = Files::ReadBytes(path);
    // Fail must not return, since the value is taken straight afterwards.
    if (!bytes) ctx.Fail("sound file '" + reference + "' cannot be read: " + bytes.Error());
    std::string error;
    auto wav = WavReader::Parse(bytes.Value(), &error);
    if (!wav) ctx.Fail("sound file '" + reference + "' is not usable: " + error);
    // The clip is named after the file's stem, and its path() stays empty.
    return AudioClip::Create(std::filesystem::path(file).stem().string(), std::move(wav->samples), wav->channels,
                             wav->sampleRate);
}

}  // namespace

void RegisterAudioContent() {
    AssetKinds::Register<AudioClip>("AudioClip", &LoadClip);
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

}  // namespace platform
