#pragma once

// Inside the animation library: clips and controllers read from parsed clip and controller files.
// Only the library's own files include this (it brings in the JSON library); others load with
// `AnimationClip::FromText`/`LoadFile`, `AnimatorController::FromText`/`LoadFile` or the library.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/JsonFields.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine::detail {

/// Reads a clip's fields into a new clip (a friend of the clip, for its curves and events).
struct ClipReader {
    static std::shared_ptr<AnimationClip> Read(jsonfields::FieldReader& reader, const nlohmann::json& clip);
};

/// A clip from a parsed clip file; `source` names the file in messages.
Result<std::shared_ptr<AnimationClip>> ClipFromDocument(const nlohmann::json& document,
                                                        const std::string& source);

/// A controller from a parsed controller file, its clips found with `lookup`.
Result<std::shared_ptr<AnimatorController>>
ControllerFromDocument(const nlohmann::json& document, const std::string& source, const ClipLookup& lookup);

} // namespace engine::detail
