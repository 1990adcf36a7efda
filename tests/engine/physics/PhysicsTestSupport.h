/*
 * Test support that places colliders in an engine and records which contact callbacks they get.
 * Each object the helpers build carries a probe that writes into the fixture's one shared log, in
 * call order. A test places objects, runs fixed steps, then takes the log, which empties it for
 * the next phase.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace AqTest {

/// Logs every contact callback of its object as "<object>.<Callback>(<other object>)".
class ContactProbe : public Engine::Behaviour {
    AQ_COMPONENT(ContactProbe, Engine::Behaviour)
public:
    // Borrowed from the fixture, which must outlive the probe; null turns logging off.
    std::vector<std::string>* log = nullptr;
    // Runs after the entry is logged, and for trigger enters alone, not for collision hits.
    std::function<void(ContactProbe&, Engine::Collider*)> onEnter;
    std::vector<Engine::Collision> collisions;

    void OnTriggerEnter(Engine::Collider* other) override {
        Note("Enter", other);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerStay(Engine::Collider* other) override { Note("Stay", other); }
    void OnTriggerExit(Engine::Collider* other) override { Note("Exit", other); }
    void OnCollisionEnter(const Engine::Collision& c) override {
        Note("Hit", c.collider);
        collisions.push_back(c);
    }

private:
    void Note(const char* what, Engine::Collider* other) {
        // A trigger enter on Ball against Zone reads "Ball.Enter(Zone)"; a collision enter is
        // written as "Hit". The other collider must not be null.
        if (log) log->push_back(gameObject()->name() + "." + what + "(" + other->gameObject()->name() + ")");
    }
};

/// A headless engine with helpers to place colliders and step exactly one fixed step at a time.
class PhysicsTest : public EngineTest {
protected:
    std::vector<std::string> log;

    /// One frame of exactly one fixed step (1/50 s).
    void Steps(int count) {
        for (int i = 0; i < count; ++i) rt().Step(Engine::Time::fixedDeltaTime());
    }
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        // Swapping leaves the member empty but at the same address, so the probes' pointers to it
        // stay good.
        out.swap(log);
        return out;
    }
    Engine::GameObject* Object(const std::string& name, const Engine::Vector3& position,
                               const char* layer = "Default") {
        Engine::GameObject* g = Engine::GameObject::Create(name);
        g->transform()->SetPosition(position);
        // NameToLayer gives -1 for an unknown name, so the layer must exist in the loaded content.
        g->SetLayer(Engine::Layers::NameToLayer(layer));
        g->AddComponent<ContactProbe>()->log = &log;
        return g;
    }
    Engine::GameObject* Box(const std::string& name, const Engine::Vector3& position,
                            const Engine::Vector3& size, bool trigger = false,
                            const char* layer = "Default") {
        // Position and layer are set before the collider is added.
        Engine::GameObject* g = Object(name, position, layer);
        // The size is the full edge length: 1 wide at x = 3 spans 2.5 to 3.5.
        g->AddComponent<Engine::BoxCollider>(Engine::BoxColliderDef{.size = size, .isTrigger = trigger});
        return g;
    }
    Engine::GameObject* Ball(const std::string& name, const Engine::Vector3& position, float radius,
                             bool trigger = false, const char* layer = "Default") {
        Engine::GameObject* g = Object(name, position, layer);
        g->AddComponent<Engine::SphereCollider>(
            Engine::SphereColliderDef{.radius = radius, .isTrigger = trigger});
        return g;
    }
};

}  // namespace AqTest
