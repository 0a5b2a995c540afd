/*
 * Starts a door clip without waiting; the returned length lets the caller wait.
 */
#include "game/level/Elevator.h"

#include "engine/animation/Animation.h"

float Elevator::PlayAnimation(std::string_view animationName) {
    engine::Animation* doors = anim.get();
    if (!doors) return 0;
    doors->Play(animationName);
    return doors->GetClipLength(animationName);
}
