/*
 * Drops pickups onto the fighter at a steady interval and shows the wait on a progress bar. Start
 * looks up an optional UI camera and launches the Spawning coroutine, which waits once, spawns,
 * and then repeats on a per-frame timer. Each spawn turns the spawner's screen position into a
 * world point at the fighter's depth and calls DropItem on the new pickup, which then moves by
 * itself.
 */
#include "game/weapons/CollectAndActivateSpawner.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/player/Player.h"
#include "game/weapons/CollectAndActivateItem.h"
#include "game/weapons/PowerWeaponSupport.h"

#include <cmath>

using engine::Mathf;
using engine::Vector3;

void CollectAndActivateSpawner::Start() {
    if (engine::Runtime* rt = engine::Runtime::Current())
        if (engine::GameObject* cam = rt->FindWithTag("UICamera"))
            _uiCamera = cam->GetComponent<engine::Camera>();
    StartCoroutine(Spawning());
}

engine::Routine CollectAndActivateSpawner::Spawning() {
    co_await engine::WaitForSeconds(kFirstSpawnDelay);
    SpawnBlade();
    // Written as a negation so that NaN is refused too; the value is a divisor below.
    if (!(spawnInterval > 0)) {
        engine::Debug::LogError("pickup spawner \"" + gameObject()->name +
                                "\": spawnInterval must be above 0; no more pickups");
        co_return;
    }
    float timer = 0;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        // Tested before the timer advances, so the full bar is set one frame before the pickup
        // appears. Time beyond the interval is cut off by the clamp and not carried into the next
        // round.
        if (timer >= spawnInterval) {
            SpawnBlade();
            timer = 0;
        }
        timer = Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, spawnInterval);
        if (auto* bar = progressBar.get()) bar->SetFillAmount(timer / spawnInterval);
    }
}

Vector3 CollectAndActivateSpawner::SpawnPoint(float fighterZ) const {
    const Vector3 ui = transform()->position();
    engine::Camera* view = engine::Camera::main();
    Vector3 world = ui;
    if (view) {
        // The game screen is drawn over the frame, so its positions are screen pixels; a UI camera,
        // when the scene has one, maps them instead.
        const Vector3 viewport = _uiCamera ? _uiCamera->WorldToViewportPoint(ui)
                                           : view->ScreenToViewportPoint(Vector3(ui.x, ui.y, 0));
        // The world point seen there on the fighter's plane.
        const Vector3 nearPoint = view->ViewportToWorldPoint(Vector3(viewport.x, viewport.y, 1));
        // A second point at the same viewport spot but twice the depth gives the direction of the
        // view ray.
        const Vector3 farPoint = view->ViewportToWorldPoint(Vector3(viewport.x, viewport.y, 2));
        const Vector3 ray = farPoint - nearPoint;
        world = nearPoint;
        // Follows the ray to the fighter's z: with near z -9, far z -8 and fighterZ 0 the factor
        // is 9. A ray parallel to that plane would divide by nearly zero, so nearPoint is kept.
        if (std::fabs(ray.z) > 1e-6f) world = nearPoint + ray * ((fighterZ - nearPoint.z) / ray.z);
    }
    return Vector3(world.x + spawnOffset.x, world.y + spawnOffset.y, fighterZ);
}

void CollectAndActivateSpawner::SpawnBlade() {
    // Nothing to fly to once the fighter is gone.
    Player* fighter = LiveFighter();
    if (!targetItem || !fighter) return;
    const Vector3 at = SpawnPoint(fighter->transform()->position().z);
    if (CollectAndActivateItem* item = engine::Instantiate(*targetItem, at, engine::Quaternion(1, 0, 0, 0)))
        item->DropItem();
}
