/*
 * Seats one player hero and up to three computer heroes, then keeps them levelling and reviving.
 * Start creates inactive copies, hands them to the hero manager, which wakes them, and only then
 * subscribes to their events and points the camera at the player. Update feeds experience to the
 * player through GiveXp, and a level-up adjusts the camera distance. A death starts a StandUpLater
 * routine for that hero, with `_reviving` shared between the two so that each hero waits only
 * once.
 */
#include "Sandbox/HeroSandbox.h"

#include <algorithm>

#include "Game/Camera/CameraManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "UI/Notification/NotificationManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Sandbox::HeroSandbox)

namespace Sandbox {

using Game::Unit::Hero::Hero;
using Game::Unit::Hero::HeroColor;
using Game::Unit::Hero::HeroManager;

// Returns nullptr for an empty template or one without a Hero; in the second case the useless copy
// is destroyed again.
Hero* HeroSandbox::Create(const Engine::TemplateRef& prefab, Engine::Vector3 position, HeroColor color,
                          int startPoint) {
    if (!prefab) return nullptr;
    Engine::GameObject* copy =
        Engine::Instantiate(*prefab, position, Engine::Math::Identity(), _heroHolder.Get());
    Hero* hero = copy ? copy->GetComponent<Hero>() : nullptr;
    if (!hero) {
        Engine::Log::Error("{0}: the template {1} carries no Hero", gameObject()->DebugName(),
                           prefab->path());
        if (copy) Engine::Destroy(copy);
        return nullptr;
    }
    // As the placeholder manager leaves them: coloured, numbered and inactive until the roster wakes them.
    hero->SetColor(color);
    hero->SetHeroStartingPointIndex(startPoint);
    copy->SetActive(false);
    return hero;
}

void HeroSandbox::Start() {
    HeroManager* manager = HeroManager::Instance();
    if (!manager) {
        Engine::Log::Error("{0}: no HeroManager in the scene; no heroes", gameObject()->DebugName());
        return;
    }
    auto start = [&](size_t i) {
        // Heroes without a configured point line up two units apart on the x axis: index 3 lands
        // at (6, 0, 0).
        return i < _startPoints.size() ? _startPoints[i] : Engine::Vector3(float(i) * 2, 0, 0);
    };
    Hero* player = Create(_playerHero, start(0), HeroColor::Green, 0);
    if (!player) return;
    const HeroColor colors[] = {HeroColor::Blue, HeroColor::Orange, HeroColor::Yellow};
    std::vector<Hero*> npcs;
    // Colour and start point follow the position in the template list, not in `npcs`. If the
    // second template fails, the third hero is still yellow with start point 3, though it is
    // second in `npcs`.
    for (size_t i = 0; i < _npcHeroes.size() && i < 3; ++i)
        if (Hero* npc = Create(_npcHeroes[i], start(i + 1), colors[i], int(i) + 1)) npcs.push_back(npc);
    manager->Initialize(player, npcs, false);
    manager->EnableHeroes();

    _player = player;
    player->OnHeroLevelUp.Add(this, &HeroSandbox::Player_OnHeroLevelUp);
    player->OnHeroDead.Add(this, &HeroSandbox::Player_OnHeroDead);
    for (Hero* npc : npcs) {
        _npcs.emplace_back(npc);
        npc->OnHeroDead.Add(this, &HeroSandbox::Player_OnHeroDead);
    }

    if (auto* joystick = _joystick.Get()) joystick->Show();
    if (auto* notifications = UI::Notification::NotificationManager::Instance()) notifications->Enable();
    if (auto* camera = Game::Camera::CameraManager::Instance()) {
        if (auto* vcam = camera->HeroCamera()) vcam->SetFollow(player->transform());
        // The level-up handler only reacts to later changes, so the first distance is set here.
        camera->ChangeCameraDistance(player->GetCameraDistanceMultiplier());
    }
}

void HeroSandbox::GiveXp(int amount) {
    if (Hero* player = _player.Get(); player && player->IsAlive()) player->GainXp(amount);
}

void HeroSandbox::Player_OnHeroLevelUp() {
    if (auto* camera = Game::Camera::CameraManager::Instance())
        if (Hero* player = _player.Get()) camera->ChangeCameraDistance(player->GetCameraDistanceMultiplier());
}

// The event doesn't say which hero died, so all of them are scanned. The `_reviving` check keeps a
// second death event from starting another routine for a hero that is already waiting.
void HeroSandbox::Player_OnHeroDead() {
    // Whichever hero's die animation ended: every dead hero not yet waiting stands up later.
    std::vector<Hero*> all = {_player.Get()};
    for (auto& ref : _npcs) all.push_back(ref.Get());
    for (Hero* hero : all) {
        if (!hero || hero->IsAlive()) continue;
        if (std::find(_reviving.begin(), _reviving.end(), hero) != _reviving.end()) continue;
        _reviving.emplace_back(hero);
        StartRoutine(StandUpLater(hero));
    }
}

Engine::Routine HeroSandbox::StandUpLater(Hero* hero) {
    // The wait spans many frames, so the hero is held by a Ref and fetched again afterwards
    // instead of using the raw pointer.
    Engine::Ref<Hero> keep(hero);
    co_await Engine::WaitForSeconds(_reviveTime);
    // The entry goes before the checks below, so a hero found alive again can still be queued at
    // its next death.
    std::erase(_reviving, keep);
    Hero* h = keep.Get();
    if (!h || h->IsAlive()) co_return;
    // A new life: set up again (no handler is added twice), back on at once.
    h->Initialize(h->HeroIndex(), h->Name());
    h->EnableActions();
}

void HeroSandbox::Update() {
    const float dt = Engine::Time::deltaTime();
    if (_debugXpInterval > 0) {
        _xpTimer += dt;
        if (_xpTimer >= _debugXpInterval) {
            // The timer restarts from zero and drops any excess, so a long frame gives one step,
            // not several.
            _xpTimer = 0;
            GiveXp(_debugXpAmount);
        }
    }
    if (Engine::Keyboard::GetKeyDown(_debugXpKey))
        if (Hero* player = _player.Get())
            GiveXp(int(player->xpLevelCounter()->CurrentLevelXpThreshold() -
                       player->xpLevelCounter()->CurrentXp()));
}

}  // namespace Sandbox
