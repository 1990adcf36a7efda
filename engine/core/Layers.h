#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// The 32 named layers of the project (content/settings/physics.json "layers").
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    /// Layer index of a name; -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// Name of a layer; empty when unnamed or out of range.
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    /// Built-in layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    static void ResetToDefaults();

private:
    static std::array<std::string, Count>& Names();
};

/// A set of layers, one bit each.
struct LayerMask {
    uint32_t value = 0xFFFFFFFFu;
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr LayerMask Of(int layer) {
        return LayerMask(layer >= 0 && layer < 32 ? 1u << layer : 0u);
    }
    /// Mask of the named layers; unknown names add nothing.
    template <class... S>
    static LayerMask GetMask(const S&... names) {
        uint32_t bits = 0;
        ((bits |= Of(Layers::NameToLayer(names)).value), ...);
        return LayerMask(bits);
    }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace Engine
