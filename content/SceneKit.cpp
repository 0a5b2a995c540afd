/*
 * Builds ready-made scene objects: coloured primitives and the camera that follows a point. Each
 * function creates the object, fills in its components and returns one of them, through which the
 * caller can adjust it further. AddShape starts from AddBox, so a change there reaches both.
 */
#include "content/SceneKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::MeshRenderer* AddBox(engine::Transform* parent, const char* name, engine::Vector3 localPosition,
                             engine::Vector3 size, engine::Color color) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::PrimitiveMesh::Box;
    // The size goes to the renderer rather than the transform's scale, so objects placed below
    // this one are not stretched by it.
    r->size = size;
    r->material()->color = color;
    return r;
}

engine::MeshRenderer* AddShape(engine::Transform* parent, const char* name, engine::PrimitiveMesh mesh,
                               engine::Vector3 localPosition, engine::Vector3 size, engine::Color color,
                               engine::Color glow) {
    engine::MeshRenderer* r = AddBox(parent, name, localPosition, size, color);
    // Replaces the box mesh that AddBox has just set.
    r->mesh = mesh;
    r->material()->emission = glow;
    return r;
}

engine::Camera* AddFollowCamera(engine::Transform* lookPoint, engine::Vector3 startAnchor,
                                engine::Vector3 offset, engine::Color skyTop, engine::Color skyBottom) {
    auto* cameraObject = engine::GameObject::Create("MainCamera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 50;
    camera->backgroundColor = skyTop;
    camera->backgroundBottomColor = skyBottom;
    cameraObject->transform()->SetRotation(engine::Mathf::Euler(6, 0, 0));
    auto* follow = cameraObject->AddComponent<engine::CameraFollow>();
    follow->target = lookPoint;
    follow->offset = offset;
    auto* noise = cameraObject->AddComponent<engine::CameraNoise>();
    noise->amplitudeGain = 0;
    noise->frequencyGain = 0;
    // Puts the camera in place at once, without reading lookPoint: an anchor of (0, 2, 0) and an
    // offset of (0, 1, -10) start it at (0, 3, -10).
    cameraObject->transform()->SetPosition(startAnchor + offset);
    return camera;
}

} // namespace content
