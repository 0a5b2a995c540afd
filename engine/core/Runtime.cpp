/*
 * Owns the game objects and drives their components, systems and timed sequences through each
 * frame in a fixed order of phases. New or activated components pass through Wake, held back while
 * a build is open, and get Start and their per-frame hooks from flat lists of raw pointers.
 * Destroying is split in three: a request is queued, teardown runs the closing hooks and marks the
 * dead, and Compact takes them out of every list before freeing their memory. Scene loads tear
 * down the old roots and build the new scene as the last step of the frame.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cstddef>

namespace engine {

Runtime* Runtime::current_ = nullptr;

namespace {
// Absorbs the rounding of summed float frame lengths: a destroy due at 1.0 s goes at 0.999995 s
// instead of a frame late.
constexpr double kDueEpsilon = 1e-5;
// Teardown hooks may destroy more objects; a chain longer than this is a loop.
constexpr int kMaxDestroyPasses = 64;
} // namespace

// Each kind counts 0, 1, 2 and so on for the whole process. Every call uses up a number, so the
// caller has to keep the one it gets.
std::size_t detail::NextSlot(SlotKind kind) {
    static std::size_t next[static_cast<std::size_t>(SlotKind::Count)] = {};
    return next[static_cast<std::size_t>(kind)]++;
}

// Runtimes form a stack through previous_: the newest is current, and its destructor brings the
// earlier one back.
Runtime::Runtime() : previous_(current_) {
    current_ = this;
}

Runtime::~Runtime() {
    // Objects go first, while the subsystems their closing hooks may ask for still exist.
    DestroyAll();
    // Subsystems go after every object, newest first (a later one may use an earlier one).
    while (!creationOrder_.empty())
        ReleaseSlot(creationOrder_.back());
    HB_ASSERT(current_ == this, "runtimes end in the reverse order of their making");
    current_ = previous_;
}

void Runtime::ReleaseSlot(std::size_t slot) {
    if (slot >= subsystems_.size() || !subsystems_[slot]) return;
    // The destructor's loop ends because each release takes its slot out of this list.
    creationOrder_.erase(std::remove(creationOrder_.begin(), creationOrder_.end(), slot),
                         creationOrder_.end());
    // Out of the table first: what the subsystem's destructor asks of the runtime finds it gone.
    std::unique_ptr<Subsystem> gone = std::move(subsystems_[slot]);
    // A system leaves the hook list before it is freed, so ForEachSystem cannot reach a dead one.
    if (auto* system = dynamic_cast<System*>(gone.get())) RemoveSystem(system);
    gone.reset();
}

template <typename F> void Runtime::ForEachSystem(F&& f) {
    // By index: a system may be added while the others run (it joins from its next hook).
    const size_t n = systems_.size();
    // The second bound covers a callback that removes systems and leaves the list shorter than n.
    for (size_t i = 0; i < n && i < systems_.size(); ++i)
        f(systems_[i]);
}

void Runtime::AddSystem(System* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Runtime::RemoveSystem(System* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---- Objects and lifecycle -------------------------------------------------------------------

void Runtime::OnObjectCreated(std::unique_ptr<GameObject> go) {
    objects_.push_back(std::move(go));
}

// Stamps and lists a new component before waking it, since Awake may add others and enter this
// method again. Serials grow with each addition, which keeps components_ sorted by serial;
// CatchUp's binary search depends on that.
void Runtime::OnComponentAdded(Component* c) {
    c->createdFrame_ = frameCount_;
    c->serial_ = ++lastComponentSerial_;
    components_.push_back(c);
    unstarted_.push_back(c);
    startsDue_ = true;
    if (c->hooks_ & Component::kHookUpdate) updateList_.push_back(c);
    if (c->hooks_ & Component::kHookFixedUpdate) fixedList_.push_back(c);
    if (c->hooks_ & Component::kHookLateUpdate) lateList_.push_back(c);
    if (!c->gameObject()->activeInHierarchy()) return; // wakes when the object is first activated
    if (buildDepth_ > 0)
        pendingWake_.push_back(c);
    else
        Wake(c);
}

void Runtime::Wake(Component* c) {
    if (c->awoken_ || c->tornDown_) return;
    // Set before the call, so anything in Awake that leads back here returns at once and Awake
    // runs a single time.
    c->awoken_ = true;
    startsDue_ = true;
    c->Awake();
    // Everything is tested again because Awake may have disabled, destroyed or deactivated the
    // component, or already made it live. live_ means OnEnable was sent and OnDisable is still
    // owed.
    if (c->enabled_ && !c->live_ && !c->tornDown_ && c->gameObject()->activeInHierarchy()) {
        c->live_ = true;
        c->OnEnable();
    }
}

void Runtime::EnableLive(Component* c) {
    startsDue_ = true;
    if (!c->gameObject()->activeInHierarchy()) return;
    if (!c->awoken_) {
        // While a build is open the wake is left to EndBuild.
        if (buildDepth_ == 0) Wake(c);
        return;
    }
    if (!c->live_) {
        c->live_ = true;
        c->OnEnable();
    }
}

void Runtime::DisableLive(Component* c) {
    if (c->live_) {
        // Cleared before the hook, so disabling again from inside OnDisable does not send it
        // twice.
        c->live_ = false;
        c->OnDisable();
    }
}

namespace {
// Writes the new active state down the tree and lists the objects that changed, parents before
// children. It stops at an unchanged object, since nothing below can differ: when a parent is
// switched off, a child that was itself off already reads inactive and its subtree is skipped.
void CollectChanged(GameObject* go, bool parentActive, std::vector<GameObject*>& changed,
                    bool (*read)(GameObject*), void (*write)(GameObject*, bool)) {
    bool now = go->activeSelf() && parentActive;
    if (now == read(go)) return;
    write(go, now);
    changed.push_back(go);
    for (Transform* child : go->transform()->children())
        CollectChanged(child->gameObject(), now, changed, read, write);
}
} // namespace

void Runtime::Activate(GameObject* go) {
    startsDue_ = true;
    Transform* parent = go->transform()->parent();
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
    std::vector<GameObject*> changed;
    // The flags of the whole subtree are written before the first hook runs, so hooks see the
    // final state of every object in it.
    CollectChanged(
        go, parentActive, changed, [](GameObject* g) { return g->activeInHierarchy_; },
        [](GameObject* g, bool v) { g->activeInHierarchy_ = v; });
    for (GameObject* g : changed) {
        // An earlier object's hook may have switched this one off again or destroyed it.
        if (!g->activeInHierarchy_ || g->tornDown_) continue;
        // The first slot gets no hooks. The size is read afresh each round because a hook may add
        // components; those were woken on being added, so they are not enabled twice.
        for (size_t i = 1; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->tornDown_) continue;
            if (!c->awoken_) {
                if (buildDepth_ > 0)
                    pendingWake_.push_back(c);
                else
                    Wake(c);
            } else if (c->enabled_ && !c->live_ && g->activeInHierarchy_) {
                c->live_ = true;
                c->OnEnable();
            }
        }
    }
}

void Runtime::Deactivate(GameObject* go) {
    std::vector<GameObject*> changed;
    Transform* parent = go->transform()->parent();
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
    CollectChanged(
        go, parentActive, changed, [](GameObject* g) { return g->activeInHierarchy_; },
        [](GameObject* g, bool v) { g->activeInHierarchy_ = v; });
    for (GameObject* g : changed) {
        if (g->activeInHierarchy_) continue;
        for (size_t i = 1; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            HB_ASSERT(c, "an object holds no empty component slots");
            // Sequences stop even on a disabled behaviour, and before OnDisable. Activating the
            // object later does not bring them back.
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopEverything();
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
        }
    }
}

// Builds nest: wakes wait until the outermost one ends, so an Awake can find everything made in
// the same build, whatever the order.
void Runtime::BeginBuild() {
    ++buildDepth_;
}

void Runtime::EndBuild() {
    HB_ASSERT(buildDepth_ > 0, "EndBuild without a matching BeginBuild");
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    // Taken out first, because an Awake may open and close a build of its own, which would walk
    // the same list. A component queued twice does no harm, as Wake ignores the second call.
    auto batch = std::move(pendingWake_);
    pendingWake_.clear();
    for (Component* c : batch)
        if (!c->tornDown_ && c->gameObject()->activeInHierarchy()) Wake(c);
}

void Runtime::MarkDontDestroyOnLoad(GameObject* go) {
    // The root is marked because a scene load tests that flag on roots alone; keeping a child
    // therefore keeps its whole tree.
    go->transform()->root()->gameObject()->dontDestroyOnLoad_ = true;
}

// Gives the earliest created match among active objects, or null. FindByName also finds inactive
// ones.
GameObject* Runtime::FindWithTag(const std::string& tag) const {
    for (const auto& go : objects_)
        if (!go->tornDown_ && go->activeInHierarchy_ && go->tag == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (!go->tornDown_ && go->activeInHierarchy_ && go->tag == tag) out.push_back(go.get());
    return out;
}

GameObject* Runtime::FindByName(const std::string& name) const {
    for (const auto& go : objects_)
        if (!go->tornDown_ && go->name == name) return go.get();
    return nullptr;
}

// ---- Destroy ---------------------------------------------------------------------------------

void Runtime::Destroy(Object* target, float delay) {
    if (!target || !target->IsAlive()) return;
    // Only queues the request: the target stays alive until RunDestroys. The handle is stored
    // beside the pointer to tell later whether the target still exists. A negative delay counts as
    // 0, and 0.5 s asked for at 3.0 s is due at 3.5 s.
    destroys_.push_back(
        PendingDestroy{target->Handle(), target, Time::timeAsDouble() + std::max(0.0f, delay)});
}

// Tears a tree down from the leaves up and frees nothing. On each object sequences stop first,
// then every live component gets OnDisable, and after that the awoken ones get OnDestroy, so no
// OnDestroy runs while a sibling is still waiting for its OnDisable.
void Runtime::TearDown(GameObject* go, std::vector<GameObject*>& batch) {
    if (go->tornDown_) return;
    go->tornDown_ = true;
    // A copy, so hooks that change the hierarchy do not disturb the loop.
    auto children = go->transform()->children();
    for (Transform* child : children)
        TearDown(child->gameObject(), batch);
    ForEachSystem([&](System* s) { s->OnObjectTornDown(*go); });
    auto& comps = go->components_;
    for (size_t i = 1; i < comps.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(comps[i].get())) b->StopEverything();
    for (size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->awoken_ && !c->tornDown_) c->OnDestroy();
    }
    // Components are invalidated after the hooks, so an OnDestroy can still use its siblings.
    for (auto& c : comps) {
        c->tornDown_ = true;
        c->Invalidate();
    }
    go->TouchComponents();
    Transform* parent = go->transform()->parent();
    // Only the top of a dying tree detaches, so that the surviving parent keeps no pointer to it;
    // links between dying objects are left as they are.
    if (parent && !parent->gameObject()->tornDown_) go->transform()->DetachFromParent();
    go->Invalidate();
    batch.push_back(go);
    needsCompact_ = true;
    objectTornDown_ = true;
}

void Runtime::TearDownComponent(Component* c) {
    if (c->tornDown_) return;
    if (c == c->gameObject()->transform()) {
        Debug::LogError("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopEverything();
    if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->tornDown_ = true;
    c->Invalidate();
    c->gameObject()->TouchComponents();
    // Tells Compact which living objects have a component to drop, so it need not search them all.
    lostComponent_.push_back(c->gameObject());
    needsCompact_ = true;
}

void Runtime::RunDestroys(bool all) {
    // Teardown hooks may destroy more objects; those due now go in the same pass.
    int pass = 0;
    for (; pass < kMaxDestroyPasses && !destroys_.empty(); ++pass) {
        const double now = Time::timeAsDouble();
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : destroys_) {
            // The target was already torn down by other means, so the request is dropped.
            if (!d.handle->target) continue;
            if (all || now + kDueEpsilon >= d.dueTime)
                due.push_back(d);
            else
                later.push_back(d);
        }
        // Put back before the teardowns, because their hooks add new requests to this list. If A's
        // OnDestroy destroys B without delay, B goes in the next pass of this loop.
        destroys_ = std::move(later);
        if (due.empty()) break;
        std::vector<GameObject*> batch;
        for (auto& d : due) {
            // Tested again, since an earlier teardown in this pass may have taken this target
            // along, such as a child with its parent. Asking twice for the same object is harmless
            // for the same reason.
            if (!d.handle->target) continue;
            if (auto* go = dynamic_cast<GameObject*>(d.target))
                TearDown(go, batch);
            else if (auto* c = dynamic_cast<Component*>(d.target))
                TearDownComponent(c);
        }
    }
    if (pass == kMaxDestroyPasses) {
        // Each teardown kept destroying something new: what is still due waits for the next frame.
        const double now = Time::timeAsDouble();
        // Reaching the limit is not an error by itself: the last pass may have ended the chain, or
        // what is left may be due later.
        const bool stillDue = std::any_of(destroys_.begin(), destroys_.end(), [&](const PendingDestroy& d) {
            return d.handle->target && (all || now + kDueEpsilon >= d.dueTime);
        });
        if (stillDue)
            Debug::LogError("Teardowns kept destroying more objects for " +
                            std::to_string(kMaxDestroyPasses) + " passes; the rest waits for the next frame");
    }
    Compact();
}

// Frees what teardown marked, in an order that matters: each list of raw pointers lets go first,
// and memory is released afterwards. It must not run while one of these lists is being walked.
void Runtime::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    auto isDead = [](const Component* c) { return c->tornDown_; };
    // The lists by type let go of the dead before they are freed.
    for (const auto& list : typeLists_)
        if (list) list->Drop(isDead);
    components_.erase(std::remove_if(components_.begin(), components_.end(), isDead), components_.end());
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), isDead), unstarted_.end());
    for (auto* list : {&updateList_, &fixedList_, &lateList_})
        list->erase(std::remove_if(list->begin(), list->end(), isDead), list->end());
    pendingWake_.erase(std::remove_if(pendingWake_.begin(), pendingWake_.end(), isDead), pendingWake_.end());
    // A torn-down object goes whole; a live one drops the components torn down on their own.
    std::vector<GameObject*> lost = std::move(lostComponent_);
    lostComponent_.clear();
    for (GameObject* go : lost) {
        if (go->tornDown_) continue;
        auto& comps = go->components_;
        // The search begins at the second slot, so the first one always stays.
        const auto kept =
            std::remove_if(comps.begin() + 1, comps.end(), [](const auto& c) { return c->tornDown_; });
        // An object that lost two components is listed twice; the second visit finds nothing to
        // drop.
        if (kept == comps.end()) continue;
        comps.erase(kept, comps.end());
        go->TouchComponents();
    }
    if (!objectTornDown_) return;
    objectTornDown_ = false;
    // Free dead objects after every list has let go of them.
    std::vector<std::unique_ptr<GameObject>> dead;
    // Stable, so the living keep their creation order, which the find methods search in. With A,
    // dead B and C the list becomes A, C, B, and B is cut off the end.
    auto split = std::stable_partition(objects_.begin(), objects_.end(),
                                       [](const auto& go) { return !go->tornDown_; });
    for (auto it = split; it != objects_.end(); ++it)
        dead.push_back(std::move(*it));
    objects_.erase(split, objects_.end());
    dead.clear();
}

// Brings a list by type up to date when it is asked for. With seenUpTo at 5 and serials 2, 5, 6,
// 9, the search gives index 2, so 6 and 9 are added. Gaps left by removed components do not
// matter, only the order does.
void Runtime::CatchUp(detail::TypeListBase& list) const {
    if (list.seenUpTo == lastComponentSerial_) return;
    // The components added since the last look are the tail of the list, which is in adding order.
    const auto from = std::partition_point(components_.begin(), components_.end(),
                                           [&](const Component* c) { return c->serial_ <= list.seenUpTo; });
    list.Add(components_, static_cast<std::size_t>(from - components_.begin()));
    list.seenUpTo = lastComponentSerial_;
}

void Runtime::DestroyAll() {
    std::vector<GameObject*> batch;
    // Roots first, so each tree goes as a whole. The size is read each round because hooks may
    // create objects.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (!go->tornDown_ && !go->transform()->parent()) TearDown(go, batch);
    }
    // Catches what no root led to, such as an object a hook put under a parent already torn down.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->tornDown_) TearDown(objects_[i].get(), batch);
    destroys_.clear();
    needsCompact_ = true;
    Compact();
}

// ---- Scenes ----------------------------------------------------------------------------------

int Runtime::RegisterScene(const std::string& name, std::function<void()> builder) {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) {
            // Registering a name again replaces its builder and keeps its index, so indices handed
            // out earlier stay valid.
            scenes_[i].builder = std::move(builder);
            return static_cast<int>(i);
        }
    scenes_.push_back(SceneEntry{name, std::move(builder)});
    return static_cast<int>(scenes_.size() - 1);
}

Scene Runtime::SceneByName(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return Scene{name, static_cast<int>(i)};
    return Scene{};
}

bool Runtime::RequestLoad(const std::string& name) {
    Scene s = SceneByName(name);
    if (!s.IsValid()) return false;
    // Only noted here; Step loads at the end of the frame. A later request replaces an earlier
    // one, while an unknown name leaves it in place.
    pendingLoad_ = s.buildIndex;
    return true;
}

bool Runtime::RequestLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) return false;
    pendingLoad_ = buildIndex;
    return true;
}

// Loads at once instead of at the end of the frame. It frees objects and shortens the component
// lists, so call it outside the frame's passes.
bool Runtime::LoadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) return false;
    DoSceneLoad(buildIndex);
    return true;
}

void Runtime::DoSceneLoad(int buildIndex) {
    // Cleared first, so a load requested by a teardown hook or the builder is kept for the end of
    // a later frame.
    pendingLoad_ = -1;
    std::vector<GameObject*> batch;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (!go->tornDown_ && !go->transform()->parent() && !go->dontDestroyOnLoad_) TearDown(go, batch);
    }
    needsCompact_ = true;
    Compact();
    const SceneEntry& entry = scenes_[static_cast<size_t>(buildIndex)];
    activeScene_ = Scene{entry.name, buildIndex};
    Debug::Log("Scene loaded: " + entry.name);
    Application::restingFrameRate = 0;
    // Copied because the builder may register scenes, and growing scenes_ would leave the entry
    // reference dangling.
    auto builder = entry.builder;
    BeginBuild();
    if (builder) builder();
    EndBuild();
}

// ---- The frame -------------------------------------------------------------------------------

void Runtime::RunStarts() {
    // A frame in which no waiting component can have become ready skips the pass (a menu keeps
    // thousands waiting on its hidden pages).
    if (!startsDue_) return;
    // Cleared before the loop, so a Start that wakes or enables something asks for another pass.
    startsDue_ = false;
    // The ones still waiting are packed to the front in place (Start may add more at the end).
    const size_t n = unstarted_.size();
    // With A waiting, B ready and C waiting, A stays in slot 0, C moves to slot 1 and kept ends at
    // 2. The final erase removes slot 2 and keeps whatever Start added behind it.
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Component* c = unstarted_[i];
        if (c->tornDown_ || c->started_) continue;
        // A component made during this frame starts in the next one at the earliest.
        if (c->createdFrame_ >= frameCount_ || !c->awoken_ || !c->enabled_ ||
            !c->gameObject()->activeInHierarchy()) {
            if (c->createdFrame_ >= frameCount_) startsDue_ = true; // ready after this frame
            unstarted_[kept++] = c;
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    unstarted_.erase(unstarted_.begin() + static_cast<std::ptrdiff_t>(kept),
                     unstarted_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Runtime::RunHook(std::vector<Component*>& list, void (Component::*hook)()) {
    // Components added during the pass wait for the next frame; none is freed during it.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Nothing gets a hook before its Start. As physics comes before starts in a frame, the
        // first FixedUpdate falls in a later frame than Start.
        if (c->started_ && c->enabled_ && !c->tornDown_ && c->gameObject_->activeInHierarchy_) (c->*hook)();
    }
}

void Runtime::Step(float unscaledDeltaTime) {
    Time::BeginFrame(unscaledDeltaTime);
    frameCount_ = Time::frameCount();

    phase_ = Phase::Input;
    ForEachSystem([&](System* s) { s->PollInput(); });

    phase_ = Phase::Physics;
    // Time left over carries into the next frame. With steps of 0.02 s, a frame of 0.05 s runs two
    // and keeps 0.01 s; the next such frame has 0.06 s and runs three.
    fixedAccumulator_ += Time::deltaTime();
    const double fixedDt = Time::fixedDeltaTime();
    // The small margin keeps rounding from delaying a full step by a frame. A step length of zero
    // or less skips physics instead of looping forever.
    while (fixedDt > 0 && fixedAccumulator_ + 1e-9 >= fixedDt) {
        fixedAccumulator_ -= fixedDt;
        Time::EnterFixedStep(true);
        RunHook(fixedList_, &Component::FixedUpdate);
        ForEachSystem([&](System* s) { s->PhysicsStep(static_cast<float>(fixedDt)); });
        scheduler_.RunFixedWaits();
        Time::EnterFixedStep(false);
    }

    phase_ = Phase::Start;
    // Starts come before updates, so a component's first Update can follow its Start in the same
    // frame.
    RunStarts();

    phase_ = Phase::Update;
    RunHook(updateList_, &Component::Update);

    phase_ = Phase::Routines;
    scheduler_.RunFrameWaits();

    phase_ = Phase::Animation;
    ForEachSystem([&](System* s) { s->AfterUpdate(); });

    phase_ = Phase::LateUpdate;
    RunHook(lateList_, &Component::LateUpdate);

    phase_ = Phase::Destroy;
    // After the last update hooks and before rendering, so what was destroyed this frame is gone
    // when the systems render.
    RunDestroys(false);

    phase_ = Phase::Render;
    ForEachSystem([&](System* s) { s->Render(); });

    phase_ = Phase::EndOfFrame;
    scheduler_.RunEndOfFrame();

    phase_ = Phase::SceneLoad;
    // Last, when no component list is being walked and the old objects can be freed.
    if (pendingLoad_ >= 0) DoSceneLoad(pendingLoad_);
    phase_ = Phase::Idle;
}

// ---- Free helpers ----------------------------------------------------------------------------

void Destroy(Object* target, float delay) {
    if (Runtime* rt = Runtime::Current()) rt->Destroy(target, delay);
}

void DontDestroyOnLoad(GameObject* go) {
    if (Runtime* rt = Runtime::Current(); rt && go) rt->MarkDontDestroyOnLoad(go);
}

BuildScope::BuildScope() {
    Runtime* rt = Runtime::Current();
    HB_ASSERT(rt, "a BuildScope needs a running engine");
    if (rt) rt->BeginBuild();
}
// Closes the build on whichever runtime is current now, so a scope must end while the runtime it
// began on is still current.
BuildScope::~BuildScope() {
    if (Runtime* rt = Runtime::Current()) rt->EndBuild();
}

} // namespace engine
