#pragma once
// Small pieces the menu's screens share.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace UI::MainMenu {

/// Shows or hides an object that may be unset.
inline void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (auto* g = object.Get()) g->SetActive(shown);
}

/// Entry `level` of a piece's per-level table; nothing past its ends (a table too short for a level
/// that a damaged save holds).
inline std::optional<int> AtLevel(const std::vector<int>& table, int level) {
    if (level < 0 || size_t(level) >= table.size()) return std::nullopt;
    return table[size_t(level)];
}

}  // namespace UI::MainMenu
