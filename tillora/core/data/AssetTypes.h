#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/DataAsset.h"
#include "platform/core/SceneObject.h"  // before Template.h, whose inline helpers need it whole
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"

namespace Tillora {

// How definitions hold what their files give them: shared pictures, sounds, templates and
// references to other data assets, any of which may be unset. Data assets are read-only and
// shared for the whole run.
using Picture = std::shared_ptr<platform::Sprite>;
using Sound = std::shared_ptr<platform::AudioClip>;
using ObjectTemplate = platform::TemplateRef;
template <class T>
using AssetRef = std::shared_ptr<const T>;

}  // namespace Tillora
