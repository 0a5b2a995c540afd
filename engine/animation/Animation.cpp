/*
 * Plays one clip of the list at a time, turning elapsed time into a pose and events. playing_,
 * queue_ and state_ refer to clips by index, so the methods that start, stop or rewind call Sync
 * first to bring them in line with the public list. Evaluate does the work of a frame in a fixed
 * order: sync, pending automatic start, time, pose, end of clip and queue, and events last.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

// A clip of the same name is replaced in its slot. Sync compares pointers, so if the replaced clip
// was playing and the new one is another object, playback stops at the next Sync.
void Animation::AddClip(std::shared_ptr<const AnimationClip> newClip) {
    if (!newClip) return;
    for (auto& c : clips) {
        if (c && c->name == newClip->name) {
            c = std::move(newClip);
            return;
        }
    }
    clips.push_back(std::move(newClip));
}

int Animation::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i] && clips[i]->name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : clips[static_cast<size_t>(i)].get();
}

float Animation::GetClipLength(std::string_view name) const {
    const AnimationClip* c = GetClip(name);
    return c ? c->length() : 0.0f;
}

// The clip list is a public field: notice when it was changed and start over with it.
void Animation::Sync() {
    bool same = known_.size() == clips.size();
    for (size_t i = 0; same && i < clips.size(); ++i)
        same = known_[i] == clips[i].get();
    if (same) return;
    // Remember the playing clip by pointer, because its index may change. If the list goes from A,
    // B to B, A while A plays, playing_ moves from 0 to 1 and A keeps its time.
    const AnimationClip* wasPlaying = playing_ >= 0 && playing_ < static_cast<int>(known_.size())
                                          ? known_[static_cast<size_t>(playing_)]
                                          : nullptr;
    std::vector<Playback> old = std::move(state_);
    std::vector<const AnimationClip*> oldKnown = std::move(known_);
    known_.clear();
    for (const auto& c : clips)
        known_.push_back(c.get());
    state_.assign(clips.size(), Playback{});
    for (size_t i = 0; i < known_.size(); ++i)
        for (size_t j = 0; j < oldKnown.size(); ++j)
            if (oldKnown[j] == known_[i] && j < old.size()) state_[i] = old[j];
    playing_ = -1;
    for (size_t i = 0; i < known_.size(); ++i)
        if (known_[i] && known_[i] == wasPlaying) playing_ = static_cast<int>(i);
    // Queued entries are indices into the old list and the bindings were made for it, so neither
    // can be kept.
    queue_.clear();
    bindings_.Clear();
}

void Animation::Begin(int index) {
    playing_ = index;
    state_[static_cast<size_t>(index)] = Playback{};
}

bool Animation::Play() {
    if (!clip.empty()) return Play(clip);
    if (clips.empty() || !clips.front()) return false;
    return Play(clips.front()->name);
}

bool Animation::Play(std::string_view name) {
    Sync();
    const int i = IndexOf(name);
    if (i < 0) {
        Debug::LogWarning("Animation on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                          "': no clip named '" + std::string(name) + "'");
        return false;
    }
    // The queue is dropped even when the named clip is already playing and simply goes on.
    queue_.clear();
    if (playing_ == i) return true;
    Begin(i);
    return true;
}

bool Animation::PlayQueued(std::string_view name) {
    Sync();
    const int i = IndexOf(name);
    if (i < 0) {
        Debug::LogWarning("Animation on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                          "': no clip named '" + std::string(name) + "' to queue");
        return false;
    }
    if (playing_ < 0)
        Begin(i);
    else
        queue_.push_back(i);
    return true;
}

void Animation::Stop() {
    Sync();
    playing_ = -1;
    queue_.clear();
    for (auto& s : state_)
        s = Playback{};
}

void Animation::Stop(std::string_view name) {
    Sync();
    const int i = IndexOf(name);
    if (i < 0) return;
    state_[static_cast<size_t>(i)] = Playback{};
    if (playing_ == i) playing_ = -1;
}

void Animation::Rewind() {
    Sync();
    for (auto& s : state_)
        s = Playback{};
}

void Animation::Rewind(std::string_view name) {
    Sync();
    const int i = IndexOf(name);
    if (i >= 0) state_[static_cast<size_t>(i)] = Playback{};
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && playing_ < static_cast<int>(clips.size()) &&
           clips[static_cast<size_t>(playing_)] && clips[static_cast<size_t>(playing_)]->name == name;
}

float Animation::GetTime(std::string_view name) const {
    const int i = IndexOf(name);
    // This const method cannot call Sync, so a clip just added may have no state yet; it reads as
    // 0 until then.
    if (i < 0 || static_cast<size_t>(i) >= state_.size()) return 0.0f;
    return static_cast<float>(state_[static_cast<size_t>(i)].time);
}

void Animation::OnEnable() {
    autoPlayPending_ = true;
}

void Animation::OnDisable() {
    autoPlayPending_ = false;
    Stop();
}

void Animation::Evaluate(float deltaTime) {
    Sync();
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        // Waiting until the first frame after enabling leaves time to fill the clip list, and a
        // clip started by hand in between is not replaced.
        if (playAutomatically && playing_ < 0) Play();
    }
    if (playing_ < 0 || !gameObject()) return;
    Transform* root = gameObject()->transform();
    if (!bindings_.IsBoundTo(root)) bindings_.Bind(root, known_, "Animation on '" + gameObject()->name + "'");

    // Keep the clip alive while its events run, whatever the handlers do to the list.
    const std::shared_ptr<const AnimationClip> current = clips[static_cast<size_t>(playing_)];
    const int index = playing_;
    // This reference points into state_, so it must not be used once handlers run: one may call
    // Play, and Sync can then rebuild the vector.
    Playback& p = state_[static_cast<size_t>(index)];
    const double len = current->length();
    const double from = p.time;
    // A negative step or speed counts as 0, so time never runs backwards. It is not wrapped here
    // but keeps growing through loops.
    p.time += static_cast<double>(std::max(0.0f, deltaTime)) * std::max(0.0f, speed);
    // Only a Once clip finishes; behind the other modes a queued clip keeps waiting. A 1 second
    // clip at 0.9 that advances by 0.2 reaches 1.1: events are collected up to 1.0, the pose is
    // that of 1.0, and the extra 0.1 is not passed on to the next clip.
    const bool finished = current->wrapMode == WrapMode::Once && p.time >= len;
    pending_.clear();
    current->ForEachEventCrossed(from, finished ? std::max(from, len) : p.time, p.fresh,
                                 [&](int e) { pending_.push_back(e); });
    p.fresh = false;

    bindings_.BeginEmpty();
    bindings_.BeginLayer();
    bindings_.Accumulate(index, *current, current->WrapTime(p.time), 1.0f);
    bindings_.EndOverrideLayer(1.0f);
    bindings_.Apply();

    // Settle the state before the events go out, so that a handler sees the clip as ended and a
    // Play it calls is not undone here.
    if (finished) {
        p = Playback{};
        playing_ = -1;
        if (!queue_.empty()) {
            const int next = queue_.front();
            queue_.erase(queue_.begin());
            Begin(next);
        }
    }
    GameObject* go = gameObject();
    for (int e : pending_)
        detail::DispatchAnimationEvent(*go, current->events()[static_cast<size_t>(e)]);
    pending_.clear();
}

} // namespace engine
