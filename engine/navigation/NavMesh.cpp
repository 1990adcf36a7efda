/*
 * Gives static access to navigation: each function fetches Navigation::Current() when called and
 * forwards its arguments, while area names and costs are answered from that object's settings.
 * Nothing is stored here, so a result reflects what Navigation holds at that moment.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/Navigation.h"

namespace Engine {

// The overload that takes only an area mask lands here with agent type 0; a query for another type
// has to pass a filter.
bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                             const NavMeshQueryFilter& filter) {
    return Navigation::Current().SamplePosition(source, hit, maxDistance, filter);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, const NavMeshQueryFilter& filter,
                            NavMeshPath& path) {
    return Navigation::Current().CalculatePath(source, target, filter, path);
}

int NavMesh::GetAreaFromName(const std::string& name) {
    return Navigation::Current().settings().AreaFromName(name);
}

float NavMesh::GetAreaCost(int area) {
    return Navigation::Current().settings().AreaCost(area);
}

void NavMesh::Build() {
    Navigation::Current().Build();
}

bool NavMesh::IsBuilt(int agentTypeID) {
    return Navigation::Current().IsBuilt(agentTypeID);
}

int NavMesh::PolygonCount(int agentTypeID) {
    return Navigation::Current().PolygonCount(agentTypeID);
}

std::vector<unsigned char> NavMesh::TileData(int agentTypeID) {
    return Navigation::Current().TileData(agentTypeID);
}

void NavMesh::AppendDebugLines(int agentTypeID, DebugLines& out) {
    Navigation::Current().AppendDebugLines(agentTypeID, out);
}

}  // namespace Engine
