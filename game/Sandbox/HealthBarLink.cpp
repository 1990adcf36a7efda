/*
 * Passes a health's damage, death and heal events on to a hit-point bar. Bind moves the three
 * subscriptions from the old health to the new one but leaves the bar as it is; Refresh is what
 * pushes the current values to it.
 */
#include "Sandbox/HealthBarLink.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Sandbox::HealthBarLink)

namespace Sandbox {

using Game::Unit::Stats::Health;

void HealthBarLink::Bind(Health* health) {
    // Dropping the old subscriptions first keeps a repeated Bind, even to the same health, from
    // leaving handlers on more than one health or adding them twice.
    Unbind();
    _health = health;
    if (!health) return;
    health->OnDamaged.Add(this, &HealthBarLink::OnDamaged);
    health->OnDead.Add(this, &HealthBarLink::OnDead);
    health->OnHealed.Add(this, &HealthBarLink::OnHealed);
}

void HealthBarLink::Unbind() {
    if (Health* h = _health.Get()) {
        h->OnDamaged.Remove(this, &HealthBarLink::OnDamaged);
        h->OnDead.Remove(this, &HealthBarLink::OnDead);
        h->OnHealed.Remove(this, &HealthBarLink::OnHealed);
    }
}

void HealthBarLink::OnDestroy() {
    Unbind();
}

void HealthBarLink::Refresh() {
    Health* h = _health.Get();
    if (auto* bar = _bar.Get(); bar && h) bar->Initialize(h->CurrentHp(), h->MaxHp());
}

void HealthBarLink::OnDamaged(const Health::OnDamagedEventArgs& args) {
    if (auto* bar = _bar.Get(); bar && _health) bar->UpdateBar(args.CurrentHp, _health->MaxHp());
}

void HealthBarLink::OnDead(const Health::OnDeadEventArgs& /*args*/) {
    if (auto* bar = _bar.Get()) {
        // Zero of one empties the bar without needing the health's maximum.
        bar->UpdateBar(0, 1);
        bar->Disable();
    }
}

void HealthBarLink::OnHealed(const Health::OnHealedEventArgs& args) {
    if (auto* bar = _bar.Get(); bar && _health) bar->UpdateBar(args.CurrentHp, _health->MaxHp());
}

}  // namespace Sandbox
