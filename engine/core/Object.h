#pragma once

#include "engine/core/Assert.h"

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
/// Shared liveness record of one engine object; emptied when the object is torn down.
struct ObjectHandle {
    Object* target = nullptr;
};
} // namespace detail

/// Base of everything that lives in a scene (objects and components): a name and a liveness handle.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Whether the object has not been torn down yet.
    bool IsAlive() const { return handle_->target != nullptr; }
    /// Unique id for the run (never reused).
    unsigned long long InstanceId() const { return id_; }

    /// The shared liveness record that weak references hold.
    const std::shared_ptr<detail::ObjectHandle>& Handle() const { return handle_; }

protected:
    /// Marks the object as gone: every Ref to it becomes empty.
    void Invalidate() { handle_->target = nullptr; }

private:
    friend class Runtime;
    std::shared_ptr<detail::ObjectHandle> handle_;
    unsigned long long id_;
};

/// Weak reference to an engine object or component: empty once its target is torn down.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    /// Points the reference at a new target (or none).
    void Reset(T* target = nullptr) {
        const Object* object = target ? AsObject(target) : nullptr;
        HB_ASSERT(!target || object, "a Ref points at engine objects only");
        ptr_ = object ? target : nullptr;
        handle_ = object ? object->Handle() : nullptr;
    }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

    /// The target, or nullptr when it is gone or was never set.
    T* get() const { return handle_ && handle_->target ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Same target (both empty counts as equal).
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    static const Object* AsObject(const T* t) {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<const Object*>(t);
        else
            return dynamic_cast<const Object*>(t);
    }

    T* ptr_ = nullptr;
    std::shared_ptr<detail::ObjectHandle> handle_;
};

} // namespace engine
