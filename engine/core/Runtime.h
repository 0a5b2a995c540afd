#pragma once

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Runtime;

/// A part of the engine that one runtime owns for the length of its run: the physics world, the
/// animation system, the UI and input state, the render lists. Made on first use, destroyed after
/// the runtime has torn every object down (or earlier, when its owner releases it).
class Subsystem {
public:
    virtual ~Subsystem() = default;
};

namespace detail {
/// The kinds of per-type slots the runtime numbers (subsystems, lists of components by type); each
/// kind counts its own types from 0.
enum class SlotKind { Subsystem, TypeList, Count };
/// A fresh slot number of one kind.
std::size_t NextSlot(SlotKind kind);
/// The slot of type T among those of one kind (one per type, for the whole process).
template <SlotKind Kind, typename T> std::size_t SlotOf() {
    static const std::size_t slot = NextSlot(Kind);
    return slot;
}
/// The runtime's components that are of one type, in creation order (torn-down and inactive ones
/// included: readers filter them). Brought up to date by looking only at the components added since
/// the last look; a compaction drops the torn-down ones.
struct TypeListBase {
    virtual ~TypeListBase() = default;
    /// Looks at the components from `from` on.
    virtual void Add(const std::vector<Component*>& all, std::size_t from) = 0;
    /// Drops the entries for which `dead` holds.
    virtual void Drop(bool (*dead)(const Component*)) = 0;
    /// The serial number of the newest component looked at.
    unsigned long long seenUpTo = 0;
};
template <typename T> struct TypeList final : TypeListBase {
    struct Entry {
        Component* component;
        T* typed;
    };
    std::vector<Entry> entries;
    void Add(const std::vector<Component*>& all, std::size_t from) override {
        for (std::size_t i = from; i < all.size(); ++i)
            if (auto* t = ComponentAs<T>(all[i])) entries.push_back({all[i], t});
    }
    void Drop(bool (*dead)(const Component*)) override {
        std::erase_if(entries, [dead](const Entry& e) { return dead(e.component); });
    }
};
} // namespace detail

/// A platform or engine subsystem hooked into the frame (input, physics, animation, rendering).
class System : public Subsystem {
public:
    /// Frame step 1: poll input.
    virtual void PollInput() {}
    /// Frame step 2, once per physics step after FixedUpdate: simulate and report triggers.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    /// After the timed sequences of step 5, before LateUpdate: animation.
    virtual void AfterUpdate() {}
    /// After LateUpdate and the due destroys: draw the frame.
    virtual void Render() {}
    /// Called when an object is about to be torn down (systems drop what they keep of it).
    virtual void OnObjectTornDown(GameObject& /*go*/) {}
};

/// Name and build index of a scene.
struct Scene {
    std::string name;
    int buildIndex = -1;
    /// Whether this names a registered scene.
    bool IsValid() const { return buildIndex >= 0; }
};

/// The running engine: every live object, the frame loop, scenes, destroys and sequences.
/// One runtime is current at a time; static helpers (Time, SceneManager, Destroy, Find...) use it.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The current runtime (nullptr when none runs).
    static Runtime* Current() { return current_; }

    /// Runs one frame of the given unscaled length (seconds).
    void Step(float unscaledDeltaTime);
    /// Adds a frame-hooked subsystem; systems run in the order added. Not owned.
    void AddSystem(System* system);
    /// Removes a subsystem.
    void RemoveSystem(System* system);

    /// The runtime's subsystem of type T, made on first use (T is built from `Runtime&` when it
    /// can be, else default-built). Owned by the runtime; hooking a System into the frame stays
    /// the caller's choice (AddSystem), so the frame order is the order of first hooking.
    template <typename T> T& Get() {
        static_assert(std::is_base_of_v<Subsystem, T>, "runtime subsystems derive from Subsystem");
        const std::size_t slot = detail::SlotOf<detail::SlotKind::Subsystem, T>();
        if (slot >= subsystems_.size()) subsystems_.resize(slot + 1);
        if (!subsystems_[slot]) {
            if constexpr (std::is_constructible_v<T, Runtime&>)
                subsystems_[slot] = std::make_unique<T>(*this);
            else
                subsystems_[slot] = std::make_unique<T>();
            creationOrder_.push_back(slot);
        }
        return static_cast<T&>(*subsystems_[slot]);
    }
    /// The runtime's subsystem of type T, nullptr when it has none yet.
    template <typename T> T* Find() const {
        const std::size_t slot = detail::SlotOf<detail::SlotKind::Subsystem, T>();
        return slot < subsystems_.size() ? static_cast<T*>(subsystems_[slot].get()) : nullptr;
    }
    /// Destroys the subsystem of type T now (unhooking it from the frame); nothing when absent.
    template <typename T> void Release() { ReleaseSlot(detail::SlotOf<detail::SlotKind::Subsystem, T>()); }

    /// Registers a scene builder; build indices follow registration order.
    int RegisterScene(const std::string& name, std::function<void()> builder);
    /// Asks for a scene load at the end of this frame; false when no such scene exists.
    bool RequestLoad(const std::string& name);
    /// Asks for a scene load by build index at the end of this frame.
    bool RequestLoad(int buildIndex);
    /// Loads a scene right now (start-up and tests only, never from inside a frame).
    bool LoadNow(int buildIndex);
    /// The active scene.
    const Scene& ActiveScene() const { return activeScene_; }
    /// Number of registered scenes.
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    /// The registered scene with this name (invalid when absent).
    Scene SceneByName(const std::string& name) const;

    /// Tears every object down (end of a run or of a test world).
    void DestroyAll();

    /// Queues an object for teardown after the delay (scaled seconds).
    void Destroy(Object* target, float delay);
    /// Holds back waking of new components until EndBuild (nested builds allowed).
    void BeginBuild();
    /// Wakes (Awake, OnEnable) everything created since the outermost BeginBuild.
    void EndBuild();
    /// Whether a build is in progress.
    bool IsBuilding() const { return buildDepth_ > 0; }

    /// Every live game object, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    /// Every live component except transforms, in creation order.
    const std::vector<Component*>& Components() const { return components_; }
    /// Every component of `Components()` that is of type T (or derived from / implementing it), in
    /// creation order, torn-down and inactive ones included. Kept between calls: a search casts only
    /// the components added since the last one, so a per-frame search costs next to nothing.
    template <typename T> const std::vector<typename detail::TypeList<T>::Entry>& ComponentsOfType() {
        const std::size_t slot = detail::SlotOf<detail::SlotKind::TypeList, T>();
        if (slot >= typeLists_.size()) typeLists_.resize(slot + 1);
        if (!typeLists_[slot]) typeLists_[slot] = std::make_unique<detail::TypeList<T>>();
        auto& list = static_cast<detail::TypeList<T>&>(*typeLists_[slot]);
        CatchUp(list);
        return list.entries;
    }
    /// First active object with the tag, nullptr when none.
    GameObject* FindWithTag(const std::string& tag) const;
    /// Every active object with the tag.
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    /// First object (active or not) with this name.
    GameObject* FindByName(const std::string& name) const;

    /// The coroutine scheduler.
    Scheduler& scheduler() { return scheduler_; }

    /// Frame counter (the first frame is 1).
    long long frameCount() const { return frameCount_; }
    /// Which step of the frame is running (diagnostics and tests).
    enum class Phase {
        Idle,
        Input,
        Physics,
        Start,
        Update,
        Routines,
        Animation,
        LateUpdate,
        Destroy,
        Render,
        EndOfFrame,
        SceneLoad
    };
    /// The step of the frame now running.
    Phase phase() const { return phase_; }

    // Used by GameObject and Component.
    void OnObjectCreated(std::unique_ptr<GameObject> go);
    void OnComponentAdded(Component* c);
    void Activate(GameObject* go);
    void Deactivate(GameObject* go);
    void Wake(Component* c);
    void EnableLive(Component* c);
    void DisableLive(Component* c);
    void MarkDontDestroyOnLoad(GameObject* go);

private:
    void RunStarts();
    void RunDestroys(bool all);
    void DoSceneLoad(int buildIndex);
    void TearDown(GameObject* go, std::vector<GameObject*>& batch);
    void TearDownComponent(Component* c);
    void Compact();
    void CatchUp(detail::TypeListBase& list) const;
    void RunHook(std::vector<Component*>& list, void (Component::*hook)());
    template <typename F> void ForEachSystem(F&& f);
    void ReleaseSlot(std::size_t slot);

    struct SceneEntry {
        std::string name;
        std::function<void()> builder;
    };
    struct PendingDestroy {
        std::shared_ptr<detail::ObjectHandle> handle;
        Object* target;
        double dueTime;
    };

    static Runtime* current_;
    Runtime* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> unstarted_;
    // Whether a waiting component may have become ready to start since the last pass: one was added,
    // woken, enabled or activated, or one waits only for its first frame to end.
    bool startsDue_ = false;
    std::vector<Component*> updateList_;
    std::vector<Component*> fixedList_;
    std::vector<Component*> lateList_;
    std::vector<Component*> pendingWake_;
    std::vector<PendingDestroy> destroys_;
    std::vector<System*> systems_;
    std::vector<SceneEntry> scenes_;
    Scene activeScene_;
    int pendingLoad_ = -1;
    int buildDepth_ = 0;
    bool needsCompact_ = false;
    std::vector<std::unique_ptr<detail::TypeListBase>> typeLists_;
    // Serial number of the newest component (components_ is in ascending order of them).
    unsigned long long lastComponentSerial_ = 0;
    // Live objects that lost a component since the last compaction; whether an object was torn down.
    std::vector<GameObject*> lostComponent_;
    bool objectTornDown_ = false;
    long long frameCount_ = 0;
    double fixedAccumulator_ = 0;
    Phase phase_ = Phase::Idle;
    Scheduler scheduler_;
    // Last member: destroyed first, yet the destructor releases them explicitly after DestroyAll.
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<std::size_t> creationOrder_;
};

/// Tears an object (or a component) down at the end of the frame in which the delay runs out.
void Destroy(Object* target, float delay = 0.0f);
/// Keeps an object (its root) alive across scene loads.
void DontDestroyOnLoad(GameObject* go);
/// Opens a build scope: components added while it lives wake together when it closes.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

/// First component of type T in the loaded scenes (creation order); inactive ones only when asked.
template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    for (const auto& [c, t] : rt->ComponentsOfType<T>()) {
        if (!c->IsAlive()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        return t;
    }
    return nullptr;
}
/// Every component of type T in the loaded scenes (creation order).
template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Runtime* rt = Runtime::Current();
    if (!rt) return out;
    for (const auto& [c, t] : rt->ComponentsOfType<T>()) {
        if (!c->IsAlive()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        out.push_back(t);
    }
    return out;
}

} // namespace engine
