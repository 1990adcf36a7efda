#pragma once
#include <vector>

namespace Engine {

/// A curve of one variable: Hermite segments between keys with in and out tangents. Outside the keys
/// it holds the end values.
class AnimationCurve {
public:
    struct Key {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
        bool operator==(const Key&) const = default;
    };
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }
    int length() const { return int(keys_.size()); }
    void AddKey(Key key);
    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Key> keys_;
};

}  // namespace Engine
