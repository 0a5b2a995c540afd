#pragma once

#include "engine/animation/AnimatedComponent.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/PoseBindings.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Plays named clips on its object and the objects below it, one at a time: doors, panels,
/// pulses. Play starts a clip (a clip already playing goes on where it is), PlayQueued starts
/// one after the current clip has finished, Rewind puts clips back to their start. A clip that
/// does not repeat stops at its end and leaves its last pose in place. Only the properties the
/// playing clip animates are written. Clip events go to the components of this object.
class Animation : public AnimatedComponent {
public:
    Animation() = default;

    /// The clips this component can play, found by their names.
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    /// Name of the clip Play() and playAutomatically start (the first clip when empty).
    std::string clip;
    /// Whether the default clip starts whenever the component becomes enabled.
    bool playAutomatically = true;
    /// Playback speed (1 normal).
    float speed = 1.0f;

    /// Adds a clip to the list (replacing one of the same name).
    void AddClip(std::shared_ptr<const AnimationClip> newClip);
    /// Number of clips.
    int GetClipCount() const { return static_cast<int>(clips.size()); }
    /// The clip of this name, or nullptr.
    const AnimationClip* GetClip(std::string_view name) const;
    /// Length in seconds of the clip of this name (0 when there is none).
    float GetClipLength(std::string_view name) const;

    /// Plays the default clip; false when there is none.
    bool Play();
    /// Plays the named clip and stops the others; a clip already playing is not restarted.
    /// False (with a warning) when there is no such clip.
    bool Play(std::string_view name);
    /// Plays the named clip once the clip now playing has finished (at once when none plays).
    bool PlayQueued(std::string_view name);
    /// Stops every clip, forgets queued ones and puts them back to their start (the pose stays).
    void Stop();
    /// Stops one clip and puts it back to its start.
    void Stop(std::string_view name);
    /// Puts every clip back to its start (a playing clip goes on playing from there).
    void Rewind();
    /// Puts one clip back to its start.
    void Rewind(std::string_view name);
    /// Whether the named clip is playing.
    bool IsPlaying(std::string_view name) const;
    /// Whether any clip is playing.
    bool isPlaying() const { return playing_ >= 0; }
    /// Playback time in seconds of the named clip (0 when stopped or absent).
    float GetTime(std::string_view name) const;

    /// Resolves the clips' paths again on the next frame (after the hierarchy was rebuilt).
    void Rebind() { bindings_.Clear(); }

    /// Advances the playing clip, poses and delivers the events passed.
    void Evaluate(float deltaTime) override;
    /// Starts the default clip on the next frame when playAutomatically is set.
    void OnEnable() override;
    /// Stops playback.
    void OnDisable() override;

private:
    struct Playback {
        double time = 0;
        bool fresh = true;
    };
    int IndexOf(std::string_view name) const;
    void Sync();
    void Begin(int index);

    std::vector<const AnimationClip*> known_;
    std::vector<Playback> state_;
    std::vector<int> queue_;
    int playing_ = -1;
    bool autoPlayPending_ = false;
    detail::PoseBindings bindings_;
    std::vector<int> pending_;
};

} // namespace engine
