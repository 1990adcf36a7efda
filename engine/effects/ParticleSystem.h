#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// Where new particles start: a point, inside a sphere or its upper half, in a cone opening along the
/// object's +y, or on a flat circle (xz) moving outward.
AQ_ENUM(ParticleShape, int, Point = 0, Sphere = 1, Hemisphere = 2, Cone = 3, Circle = 4)
/// What happens when a system has stopped and its last particle died.
AQ_ENUM(ParticleStopAction, int, None = 0, Disable = 1, Destroy = 2, Callback = 3)
/// World: particles stay where they were born when the object moves. Local: they move with it.
AQ_ENUM(ParticleSpace, int, Local = 0, World = 1)

struct ParticleBurst {
    float Time = 0;  ///< seconds into the cycle
    int Count = 1;
    AQ_RECORD(ParticleBurst, Time, Count)
};

struct ParticleColorKey {
    float Time = 0;  ///< normalised age, 0..1
    Color Value = Color::White();
    AQ_RECORD(ParticleColorKey, Time, Value)
};

/// A particle system: emits particles over a cycle (a rate per second and bursts), moves them with
/// their start speed and gravity, sizes and tints them over their life, and draws each as a
/// camera-facing quad. It plays when its object becomes active (`_playOnAwake`); Stop ends emission
/// and lets the living particles finish; once stopped with no particle left it runs its stop action,
/// Callback sending OnParticleSystemStopped() to every Behaviour on its object, once per play.
/// Deactivating the object clears it silently. Simulated after LateUpdate.
class ParticleSystem final : public Behaviour {
    AQ_COMPONENT(ParticleSystem, Behaviour)
    float _duration = 1;  ///< seconds of one emission cycle. [Limit: > 0]
    bool _looping = false;
    bool _playOnAwake = true;
    Vector2 _startLifetime{1, 1};    ///< seconds, uniform between x and y
    Vector2 _startSpeed{1, 1};       ///< metres per second, uniform between x and y
    Vector2 _startSize{0.5f, 0.5f};  ///< metres, uniform between x and y
    Color _startColor = Color::White();
    float _gravityModifier = 0;  ///< times 9.81 m/s² downward
    int _maxParticles = 100;     ///< [Limit: >= 0]
    ParticleSpace _simulationSpace = ParticleSpace::World;
    float _rateOverTime = 10;  ///< particles per second while emitting
    std::vector<ParticleBurst> _bursts;
    ParticleShape _shape = ParticleShape::Sphere;
    float _shapeRadius = 0.5f;                         ///< metres
    float _shapeAngle = 25;                            ///< cone half-angle, degrees
    AnimationCurve _sizeOverLifetime;                  ///< factor over normalised age; none = 1
    std::vector<ParticleColorKey> _colorOverLifetime;  ///< tint over normalised age; none = white
    ParticleStopAction _stopAction = ParticleStopAction::None;
    SpriteRef _sprite;  ///< picture of a particle; none = a soft round dot
    AQ_FIELDS(_duration, _looping, _playOnAwake, _startLifetime, _startSpeed, _startSize, _startColor,
              _gravityModifier, _maxParticles, _simulationSpace, _rateOverTime, _bursts, _shape, _shapeRadius,
              _shapeAngle, _sizeOverLifetime, _colorOverLifetime, _stopAction, _sprite)
public:
    struct Particle {
        Vector3 position{0.0f};  ///< in the simulation space
        Vector3 velocity{0.0f};
        float age = 0, lifetime = 1, startSize = 0.5f;
        Color startColor;
    };

    ParticleSystem();
    ~ParticleSystem() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Starts (or resumes after Pause) emitting, here and, with `withChildren`, in the systems below.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Ends emission; the living particles finish unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    /// Emits `count` particles at once.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return emitting_ && state_ == State::Playing; }
    int particleCount() const { return int(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    ParticleSpace simulationSpace() const { return _simulationSpace; }
    const SpriteRef& sprite() const { return _sprite; }

    Vector3 WorldPosition(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    /// One step of `deltaTime` seconds; engine-internal (the effects phase).
    void Simulate(float deltaTime);

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void EmitOne();
    void EmitBursts(float from, float to, bool includeFrom);
    void Finish();
    float Random01();

    std::vector<Particle> particles_;
    std::vector<std::pair<Behaviour*, ObjectId>> stopReceivers_;  // Finish's buffer
    State state_ = State::Stopped;
    bool emitting_ = false;
    bool firstStep_ = false;
    float time_ = 0, rateDebt_ = 0;
    uint64_t random_ = 0;
};

}  // namespace Engine
