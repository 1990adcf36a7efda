#pragma once
#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// Marks the colliders of its object as walkable ground for the navigation meshes (in `_area`). The
/// meshes are built when a scene holding an enabled marker arrives, and by NavMesh::Build.
class NavMeshSurface final : public Behaviour {
    AQ_COMPONENT(NavMeshSurface, Behaviour)
    int _area = 0;  ///< navigation area of the ground (content/settings/navigation.json); 1 = not walkable
    AQ_FIELDS(_area)

public:
    int area() const { return _area; }
    void SetArea(int area) { _area = area; }
};

}  // namespace Engine
