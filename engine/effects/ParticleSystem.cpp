/*
 * Emits, moves and retires particles, one Simulate call per step. Emission and playback are
 * separate: when emission ends the state stays Playing until the last particle dies, and only then
 * does Finish run the stop action. Enabling enrols the system with EffectsSystem, which drives
 * Simulate; disabling takes it out and resets it without a stop action. Particles are stored in
 * the simulation space and converted to world space when read for drawing.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(ParticleSystem)

namespace {
constexpr float Gravity = 9.81f;
}  // namespace

// Each system draws from its own sequence (seeded from the game's seed), so effects never shift the
// game's own random rolls and a seeded run still repeats exactly.
ParticleSystem::ParticleSystem() : random_(Random::DeriveSeed()) {
    // The generator only shifts and xors its state, so a zero would stay zero forever.
    if (random_ == 0) random_ = 1;
}

// Removes the pointer here as well, so the list keeps none to a destroyed system; a second removal
// finds nothing.
ParticleSystem::~ParticleSystem() {
    if (auto* fx = EffectsSystem::Find()) fx->Remove(this);
}

// An xorshift step. The top 24 bits fit a float exactly, so the result runs from 0 up to but not
// including 1.
float ParticleSystem::Random01() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 7;
    random_ ^= random_ << 17;
    return float(random_ >> 40) / float(1ull << 24);
}

void ParticleSystem::OnEnable() {
    if (auto* fx = EffectsSystem::Find()) fx->Add(this);
    // Starts only this system; those below decide by their own _playOnAwake when they are enabled.
    if (_playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    if (auto* fx = EffectsSystem::Find()) fx->Remove(this);
    particles_.clear();
    state_ = State::Stopped;
    emitting_ = false;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* s : GetComponentsInChildren<ParticleSystem>(true)) f(*s);
}

// Resuming from a pause keeps the cycle time and rate debt. A system already emitting is left
// alone, while one that is running out starts a new cycle and keeps its living particles.
void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (s.state_ == State::Paused) {
            s.state_ = State::Playing;
            return;
        }
        if (s.state_ == State::Playing && s.emitting_) return;
        s.state_ = State::Playing;
        s.emitting_ = true;
        s.firstStep_ = true;
        s.time_ = 0;
        s.rateDebt_ = 0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (s.state_ == State::Playing) s.state_ = State::Paused;
    });
}

// Does not set Stopped itself: the next Simulate that finds no particles left does so through
// Finish, also after a clear.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& s) {
        s.emitting_ = false;
        if (s.state_ == State::Paused) s.state_ = State::Playing;  // so the stop completes
        if (clear) s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped, not postponed.
    if (int(particles_.size()) >= _maxParticles) return;
    auto range = [&](const Vector2& r) { return r.x + (r.y - r.x) * Random01(); };
    // A uniform height and a uniform angle spread directions evenly over the sphere. Height 0.6
    // leaves a ring of radius 0.8.
    auto onSphere = [&] {
        float z = 2.0f * Random01() - 1.0f, a = 2.0f * Math::Pi * Random01();
        float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return Vector3(s * std::cos(a), z, s * std::sin(a));
    };
    Vector3 position(0.0f), direction(0, 1, 0);
    switch (_shape) {
        case ParticleShape::Point:
            direction = onSphere();
            break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            direction = onSphere();
            if (_shape == ParticleShape::Hemisphere) direction.y = std::fabs(direction.y);
            // Volume grows with the cube of the radius, so the cube root keeps the density even: a
            // roll of 0.125 gives half the radius.
            position = direction * (_shapeRadius * std::cbrt(Random01()));
            break;
        }
        case ParticleShape::Cone: {
            // The square root does the same for a disc's area: a roll of 0.25 gives half the
            // radius.
            float a = 2.0f * Math::Pi * Random01(), r = std::sqrt(Random01());
            Vector3 radial(std::cos(a) * r, 0, std::sin(a) * r);
            position = radial * _shapeRadius;
            // The tilt grows with the distance from the axis. At 25 degrees the rim leans by the
            // full angle, halfway out by about 13, and the centre goes straight up. The clamp
            // keeps the tangent finite.
            float spread = std::tan(Math::Clamp(_shapeAngle, 0.0f, 89.0f) * Math::Deg2Rad);
            direction = Math::Normalized(Vector3(0, 1, 0) + radial * spread);
            break;
        }
        case ParticleShape::Circle: {
            float a = 2.0f * Math::Pi * Random01();
            direction = Vector3(std::cos(a), 0, std::sin(a));
            position = direction * (_shapeRadius * std::sqrt(Random01()));
            break;
        }
    }
    Particle p;
    float speed = range(_startSpeed);
    if (_simulationSpace == ParticleSpace::World) {
        // The object's scale affects where a particle starts but not its speed, since
        // TransformDirection only rotates.
        p.position = transform()->TransformPoint(position);
        p.velocity = transform()->TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    // The floor keeps the age divisions in SizeOf and ColorOf away from zero.
    p.lifetime = std::max(range(_startLifetime), 1e-4f);
    p.startSize = range(_startSize);
    p.startColor = _startColor;
    particles_.push_back(p);
}

// The start is normally excluded and the end included, so a burst on the border of two steps fires
// once: at 0.1 it belongs to 0 to 0.1, not to 0.1 to 0.2. includeFrom lets a burst at time 0 fire.
void ParticleSystem::EmitBursts(float from, float to, bool includeFrom) {
    for (const ParticleBurst& b : _bursts) {
        bool after = includeFrom ? b.Time >= from : b.Time > from;
        if (after && b.Time <= to) Emit(b.Count);
    }
}

void ParticleSystem::Finish() {
    // Set before the action runs, so a callback that calls Play starts a new cycle and is not
    // overwritten.
    state_ = State::Stopped;
    switch (_stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Destroy(gameObject());
            break;
        case ParticleStopAction::Callback: {
            // The behaviours as they are now, in a buffer borrowed from the system (a nested stop
            // finds it taken and makes its own).
            std::vector<std::pair<Behaviour*, ObjectId>> receivers;
            receivers.swap(stopReceivers_);
            receivers.clear();
            for (const auto& c : gameObject()->components())
                if (auto* b = FastCast<Behaviour>(c.get())) receivers.emplace_back(b, b->GetInstanceId());
            const ObjectId self = GetInstanceId();
            for (auto& [b, id] : receivers)
                if (ObjectTable::IsAlive(id))
                    Runtime::Current().Guard(b, "OnParticleSystemStopped",
                                             [&] { b->OnParticleSystemStopped(); });
            // A receiver may also have destroyed this system, in which case its members must not
            // be touched.
            if (ObjectTable::IsAlive(self)) stopReceivers_.swap(receivers);
            break;
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that a NaN step is refused too.
    if (state_ != State::Playing || !(dt >= 0)) return;
    // Age and move the living particles.
    Vector3 gravity(0, -Gravity * _gravityModifier * dt, 0);
    if (_simulationSpace == ParticleSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still aged in
            // this step. The order of particles is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity;
        p.position += p.velocity * dt;
        ++i;
    }
    // Emit for this step of the cycle.
    if (emitting_) {
        // Emission follows the movement, so new particles start at age 0 and first move in the
        // next step.
        float from = time_, to = time_ + dt;
        bool first = firstStep_;
        firstStep_ = false;
        const float duration = std::max(_duration, 1e-4f);
        float emitUntil = _looping ? to : std::min(to, duration);
        // Carries fractions of a particle between steps. At 10 per second and steps of 0.016 s the
        // debt grows by 0.16; the seventh step reaches 1.12, emits one and keeps 0.12.
        rateDebt_ += _rateOverTime * std::max(0.0f, emitUntil - from);
        int due = int(std::floor(rateDebt_));
        rateDebt_ -= float(due);
        Emit(due);
        EmitBursts(from, std::min(to, duration), first);
        if (to >= duration) {
            // With a duration of 1, a step from 0.95 to 1.05 fires the bursts up to 1, wraps to
            // 0.05 and then fires those from 0 to 0.05, both ends included.
            if (_looping) {
                to -= duration;
                EmitBursts(0.0f, to, true);
            } else {
                emitting_ = false;
            }
        }
        time_ = to;
    }
    // Stays last because the stop action may destroy this system.
    if (!emitting_ && particles_.empty()) Finish();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return _simulationSpace == ParticleSpace::World ? p.position : transform()->TransformPoint(p.position);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float factor = _sizeOverLifetime.length() > 0 ? _sizeOverLifetime.Evaluate(p.age / p.lifetime) : 1.0f;
    return p.startSize * factor;
}

// Before the first key and after the last the end colours hold. In between, the keys must be in
// ascending time: with keys at 0, 0.5 and 1, an age of 0.75 blends the last two half and half.
Color ParticleSystem::ColorOf(const Particle& p) const {
    Color tint = Color::White();
    if (!_colorOverLifetime.empty()) {
        float u = p.age / p.lifetime;
        const auto& keys = _colorOverLifetime;
        if (u <= keys.front().Time)
            tint = keys.front().Value;
        else if (u >= keys.back().Time)
            tint = keys.back().Value;
        else {
            for (size_t k = 1; k < keys.size(); ++k) {
                if (u > keys[k].Time) continue;
                float span = keys[k].Time - keys[k - 1].Time;
                tint = Color::Lerp(keys[k - 1].Value, keys[k].Value,
                                   span > 0 ? (u - keys[k - 1].Time) / span : 1.0f);
                break;
            }
        }
    }
    const Color& s = p.startColor;
    return Color(s.r * tint.r, s.g * tint.g, s.b * tint.b, s.a * tint.a);
}

}  // namespace Engine
