/*
 * Runs a hero through a loop of set-up, damage, death and revival. Start puts it on the roster,
 * subscribes to its health events and calls SetUp; a death starts a routine that waits and calls
 * SetUp again. The health, shooter and bar are optional references, so each use checks them first.
 */
#include "Sandbox/StandInHero.h"

#include "Sandbox/SandboxRoster.h"
#include "UI/TextParticles/DamageTextManager.h"
#include "engine/core/Find.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Sandbox::StandInHero)

namespace Sandbox {

using Game::Unit::Stats::Health;

bool StandInHero::IsAlive() const {
    Health* h = _health.Get();
    return h && h->IsAlive();
}

void StandInHero::Start() {
    // The roster numbers heroes in the order they are added, so the hero's place there is not tied
    // to _heroIndex.
    if (auto* roster = Engine::FindObjectOfType<SandboxRoster>()) roster->AddHero(this);
    if (Health* h = _health.Get()) {
        h->OnDamaged.Add(this, &StandInHero::OnDamaged);
        h->OnDead.Add(this, &StandInHero::OnDead);
    }
    // The bar is bound before SetUp, which refreshes it once the health is initialised.
    if (auto* bar = _hpBar.Get()) bar->Bind(_health.Get());
    SetUp();
}

void StandInHero::OnDestroy() {
    if (Health* h = _health.Get()) {
        h->OnDamaged.Remove(this, &StandInHero::OnDamaged);
        h->OnDead.Remove(this, &StandInHero::OnDead);
    }
}

void StandInHero::SetUp() {
    // Without hero data nothing is initialised, neither at the start nor on revival.
    if (!_heroData) return;
    const auto& d = *_heroData;
    if (Health* h = _health.Get()) h->Initialize(d.BaseHp(), 0, 0);
    if (auto* bar = _hpBar.Get()) bar->Refresh();
    if (auto* s = _shooter.Get())
        s->Initialize(d.BaseAttack(), d.BaseAttackCooldown(), d.BaseAttackSpeed(),
                      d.BaseCriticalChancePercentage() / 100, d.BaseCriticalDamagePercentage() / 100,
                      d.EnemyDetectionDistance(), d.Projectile(), _heroIndex);
}

void StandInHero::OnDamaged(const Health::OnDamagedEventArgs& args) {
    if (auto* texts = UI::TextParticles::DamageTextManager::Instance())
        texts->ShowDamageText(transform()->position(), args.DamageAmount, args.IsCritical);
}

void StandInHero::OnDead(const Health::OnDeadEventArgs& /*args*/) {
    if (auto* s = _shooter.Get()) s->Disable();
    StartRoutine(StandUpLater());
}

Engine::Routine StandInHero::StandUpLater() {
    co_await Engine::WaitForSeconds(_reviveTime);
    SetUp();
}

}  // namespace Sandbox
