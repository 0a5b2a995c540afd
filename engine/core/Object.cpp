/*
 * Each object shares a handle that can outlive it; destruction empties the handle's target.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
unsigned long long g_nextId = 1;
} // namespace

Object::Object() : handle_(std::make_shared<detail::ObjectHandle>()), id_(g_nextId++) {
    handle_->target = this;
}

Object::~Object() {
    handle_->target = nullptr;
}

} // namespace engine
