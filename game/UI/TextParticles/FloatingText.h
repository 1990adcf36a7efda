#pragma once
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Text.h"

namespace UI::TextParticles {

/// A number rounded down to a whole 32-bit number; values beyond that range saturate and NaN reads 0
/// (a plain conversion of those is undefined behaviour).
inline int FloorToInt(float value) {
    if (std::isnan(value)) return 0;
    double floored = std::floor(double(value));
    if (floored >= double(INT_MAX)) return INT_MAX;
    if (floored <= double(INT_MIN)) return INT_MIN;
    return int(floored);
}

/// What the three floating texts share: a world-space text and its animator; switched on, it plays its
/// animation from the start and gives itself back to the pool that made it half a second later.
template <class T>
class FloatingText : public Engine::Behaviour {
    AQ_COMPONENT(FloatingText, Engine::Behaviour)
protected:
    Engine::Ref<Engine::Text> _text;          ///< the world-space text widget
    Engine::Ref<Engine::Animator> _animator;  ///< its animation state machine
    AQ_FIELDS(_text, _animator)
public:
    static constexpr float ShowTime = 0.5f;  ///< seconds on screen

    /// The pool that made it (set by its manager when it is created).
    Engine::ObjectPool<T>* Pool = nullptr;

    void OnEnable() override {
        _animator->Play(T::AnimationHash(), -1, 0.0f);
        StartRoutine(ReleaseAfterShowTime());
    }

    /// Deactivates the text, then releases it to its pool.
    void ReleaseBackToPool() {
        gameObject()->SetActive(false);
        if (Pool) Pool->Release(static_cast<T*>(this));
    }

    const Engine::Text* text() const { return _text.Get(); }

protected:
    void Place(const Engine::Vector3& position, float up, std::string text, const Engine::Color& color) {
        transform()->SetPosition(position + Engine::Vector3(0, up, 0));
        _text->SetText(std::move(text));
        _text->SetColor(color);
    }

private:
    Engine::Routine ReleaseAfterShowTime() {
        co_await Engine::WaitForSeconds(ShowTime);
        ReleaseBackToPool();
    }
};

/// A manager's pool of ready texts: each made from `prefab` under `holder` and told its pool; `count`
/// made in advance by taking them and giving each back; beyond `maxSize` idle ones, returns leave the
/// pool and the holder. Those wait, switched off, in a spare list under a sibling of the holder, and the
/// pool's next new text is one of them, moved back under the holder, instead of a fresh build: a long
/// burst of hits builds its texts once. (Without a sibling in the holder's scene, returns beyond
/// `maxSize` are destroyed.)
template <class T>
std::unique_ptr<Engine::ObjectPool<T>> MakeTextPool(const Engine::TemplateRef& prefab,
                                                    Engine::Transform* holder, int count, int maxSize) {
    struct Shared {
        Engine::ObjectPool<T>* pool = nullptr;
        std::vector<Engine::Ref<T>> spares;
        Engine::Ref<Engine::Transform> parking;
        bool noParking = false;  ///< the holder's scene is not the one new roots go to
    };
    auto shared = std::make_shared<Shared>();
    auto pool = std::make_unique<Engine::ObjectPool<T>>(
        Engine::ObjectPoolDef<T>{.create =
                                     [prefab, holder, shared] {
                                         while (!shared->spares.empty()) {
                                             T* text = shared->spares.back().Get();
                                             shared->spares.pop_back();
                                             if (text && !text->IsDestroying()) {
                                                 text->transform()->SetParent(holder, false);
                                                 return text;
                                             }
                                         }
                                         T* text = Engine::Instantiate<T>(prefab, holder);
                                         if (text) text->Pool = shared->pool;
                                         return text;
                                     },
                                 .onDestroy =
                                     [holder, shared](T* text) {
                                         Engine::Transform* parking = shared->parking.Get();
                                         if (!parking && holder && !shared->noParking) {
                                             Engine::GameObject* spares = Engine::GameObject::Create(
                                                 holder->gameObject()->name() + " (spare)", holder->parent());
                                             spares->SetActive(false);
                                             if (spares->scene() == holder->gameObject()->scene()) {
                                                 parking = spares->transform();
                                                 shared->parking = parking;
                                             } else {
                                                 Engine::Destroy(spares);
                                                 shared->noParking = true;
                                             }
                                         }
                                         if (!parking) {
                                             Engine::Destroy(text->gameObject());
                                             return;
                                         }
                                         text->transform()->SetParent(parking, false);
                                         shared->spares.push_back(text);
                                     },
                                 .collectionCheck = true,
                                 .defaultCapacity = count,
                                 .maxSize = maxSize});
    shared->pool = pool.get();
    pool->Prefill(count, [](T* text) { text->ReleaseBackToPool(); });
    return pool;
}

}  // namespace UI::TextParticles
