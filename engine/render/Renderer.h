#pragma once
#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// Base of everything drawn in the world. Switching it off (SetEnabled(false)) hides it.
class Renderer : public Behaviour {
    AQ_COMPONENT(Renderer, Behaviour)
    int _sortingOrder = 0;  ///< among transparent things at the same distance, higher draws later
    AQ_FIELDS(_sortingOrder)

public:
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// Enabled and on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }
};

}  // namespace Engine
