/*
 * Flies an icon along a quadratic curve in a coroutine started by Move. Flight fixes the start,
 * the bend and the scales once, then on each pass advances a timer, moves and scales the icon, and
 * waits for the end of the frame. Once the timer reaches the flight time, it runs the callback and
 * destroys the icon's object.
 */
#include "game/economy/FlyingResourceUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void FlyingResourceUI::Move(engine::Transform* targetPosition, std::function<void()> onComplete) {
    StartCoroutine(Flight(engine::Ref<engine::Transform>(targetPosition), std::move(onComplete)));
}

engine::Routine FlyingResourceUI::Flight(engine::Ref<engine::Transform> target,
                                         std::function<void()> onComplete) {
    const float d = engine::Random::Range(0.8f * duration, 1.2f * duration);
    const engine::Vector3 start = transform()->position();
    const engine::Vector3 r = engine::Random::insideUnitSphere();
    // The random offset is limited to x and y, so the bend adds no depth.
    const engine::Vector3 middle = start + engine::Vector3(r.x, r.y, 0) * spreadRange;
    const engine::Vector3 startScale = transform()->localScale();
    const engine::Vector3 targetScale = startScale * endScale;
    // Holds the last known target position, so the icon can finish its flight if the target
    // disappears.
    engine::Vector3 end = target ? target->position() : start;
    float timer = 0;
    for (;;) {
        // The timer is clamped to d, so the icon is first placed at t = 1 and completes on the
        // next pass. A duration of 0 completes at once without moving.
        if (timer >= d) {
            if (onComplete) onComplete();
            engine::Destroy(gameObject());
            co_return;
        }
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, d);
        const float t = d > 0 ? timer / d : 1.0f;
        const float s = speedCurve.Evaluate(t);
        if (target) end = target->position(); // a moving counter is followed
        const engine::Vector3 p1 = start + (middle - start) * s;
        const engine::Vector3 p2 = middle + (end - middle) * s;
        // Blending the two moving points gives the curve: at s = 0.5 the icon is at a quarter
        // start, half middle and a quarter end, so it bends towards the middle without passing
        // through it.
        transform()->SetPosition(p1 + (p2 - p1) * s);
        transform()->SetLocalScale(startScale + (targetScale - startScale) * scaleCurve.Evaluate(t));
        co_await engine::WaitForEndOfFrame();
    }
}
