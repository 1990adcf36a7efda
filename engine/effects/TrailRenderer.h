#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// A ribbon behind a moving object: it drops a point whenever the object has moved
/// `_minVertexDistance` from the last one and forgets points older than `_time`; the ribbon runs from
/// the object through the points, narrowing and fading from the start width and colour to the end
/// ones. Updated after LateUpdate.
class TrailRenderer final : public Behaviour {
    AQ_COMPONENT(TrailRenderer, Behaviour)
    float _time = 0.5f;               ///< seconds a point stays
    float _minVertexDistance = 0.1f;  ///< metres between points
    float _startWidth = 0.2f, _endWidth = 0.0f;
    Color _startColor = Color::White();
    Color _endColor = Color(1, 1, 1, 0);
    bool _emitting = true;
    AQ_FIELDS(_time, _minVertexDistance, _startWidth, _endWidth, _startColor, _endColor, _emitting)
public:
    struct Point {
        Vector3 position{0.0f};
        double time = 0;
    };

    ~TrailRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Forgets every point (a pooled projectile reused elsewhere).
    void Clear() { points_.clear(); }
    bool emitting() const { return _emitting; }
    void SetEmitting(bool value) { _emitting = value; }
    /// Points kept, oldest first.
    int positionCount() const { return int(points_.size()); }
    Vector3 GetPosition(int index) const { return points_.at(size_t(index)).position; }
    const std::vector<Point>& points() const { return points_; }
    /// Width and colour at `u` along the ribbon (0 = at the object, 1 = its oldest end).
    float WidthAt(float u) const { return _startWidth + (_endWidth - _startWidth) * Math::Clamp01(u); }
    Color ColorAt(float u) const { return Color::Lerp(_startColor, _endColor, u); }
    float time() const { return _time; }

    /// Engine-internal (the effects phase): ages and adds points at scaled time `now`.
    void Simulate(double now);

private:
    std::vector<Point> points_;  // a vector, not a deque: a steady trail allocates nothing
};

}  // namespace Engine
