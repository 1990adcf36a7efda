/*
 * Owns one agent type's Detour mesh together with the query object and crowd that work on it.
 * Adopt has to succeed first; until then searches find nothing. Path snaps both ends to polygons,
 * finds a corridor of polygons between them and pulls it straight into corners. Filters made from
 * area masks steer the searches and the crowd alike, and filterMasks_ records which crowd slot
 * holds which mask.
 */
#include "engine/navigation/internal/AgentTypeMesh.h"

#include <DetourCommon.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Path keeps its results in stack arrays of these sizes. A corridor cut off at 512 polygons ends
// on a polygon other than the target's, so it is reported as partial.
constexpr int MaxPathPolygons = 512;
constexpr int MaxCorners = 256;
constexpr int QueryNodes = 4096;
}  // namespace

AgentTypeMesh::AgentTypeMesh(const NavAgentTypeSettings& agent, const NavigationSettings& settings)
    : agent_(agent), settings_(settings) {}

AgentTypeMesh::~AgentTypeMesh() {
    Clear();
}

std::vector<unsigned char> AgentTypeMesh::TileData() const {
    // The const pointer selects dtNavMesh's public getTile overload; the non-const one is private.
    // Adopt makes one-tile meshes, so tile 0 is the whole mesh.
    const dtNavMesh* nav = nav_;
    const dtMeshTile* tile = nav ? nav->getTile(0) : nullptr;
    if (!tile || !tile->data) return {};
    return std::vector<unsigned char>(tile->data, tile->data + tile->dataSize);
}

void AgentTypeMesh::Clear() {
    // Crowd and query both point into the mesh, so they go before it. Nulling the pointers lets
    // Clear run again, as the destructor does, without freeing twice.
    if (crowd_) dtFreeCrowd(crowd_);
    if (query_) dtFreeNavMeshQuery(query_);
    if (nav_) dtFreeNavMesh(nav_);
    crowd_ = nullptr;
    query_ = nullptr;
    nav_ = nullptr;
    polygons_ = 0;
    filterMasks_.clear();
}

bool AgentTypeMesh::Adopt(unsigned char* data, int size, int polygons) {
    // The old mesh and crowd go first, so a failed Adopt leaves nothing built rather than the
    // previous mesh.
    Clear();
    nav_ = dtAllocNavMesh();
    if (!nav_ || dtStatusFailed(nav_->init(data, size, DT_TILE_FREE_DATA))) {
        if (nav_)
            dtFreeNavMesh(nav_);
        else
            dtFree(data);
        nav_ = nullptr;
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    if (!query_ || dtStatusFailed(query_->init(nav_, QueryNodes)) || !crowd_ ||
        !crowd_->init(settings_.build.crowdCapacity, agent_.radius, nav_)) {
        // With DT_TILE_FREE_DATA the mesh owns the tile by now, so this frees the data too and the
        // caller must not touch it after false.
        Clear();
        return false;
    }
    // Avoidance samples 5 directions on 3 rings around the centre, refined 3 times: 48 velocities an
    // agent and frame, where Detour's default (7 on 2 rings, refined 5 times) takes 75. Agents still
    // step aside and keep apart, and packed crowds still reach their goals; a crowd that grows copies
    // the parameters.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    // 5 directions on 3 rings plus the centre make 16 samples a pass, and 3 passes make the 48.
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 3;
    avoidance.adaptiveDepth = 3;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    polygons_ = polygons;
    // Clear emptied filterMasks_, so this takes slot 0. All bits of -1 are set, which makes slot 0
    // the one that admits every area and the fallback when slots run out.
    FilterSlot(-1);
    return true;
}

dtQueryFilter AgentTypeMesh::Filter(int areaMask) const {
    dtQueryFilter f;
    // Polygon flags have 16 bits, so only areas 0 to 15 can be selected. Mask 5 admits areas 0 and
    // 2; -1 becomes 0xFFFF.
    f.setIncludeFlags((unsigned short)(uint32_t(areaMask) & 0xFFFFu));
    f.setExcludeFlags(0);
    for (const auto& a : settings_.areas) f.setAreaCost(a.index, a.cost);
    return f;
}

int AgentTypeMesh::FilterSlot(int areaMask) {
    if (!crowd_) return 0;
    // Equal masks share a slot. A slot stays taken until Clear, since agents refer to it by index.
    for (size_t i = 0; i < filterMasks_.size(); ++i)
        if (filterMasks_[i] == areaMask) return int(i);
    if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Log::Warning("Agent type {0}: more than {1} different area masks; the extra ones walk every area",
                     agent_.name, DT_CROWD_MAX_QUERY_FILTER_TYPE);
        return 0;
    }
    int slot = int(filterMasks_.size());
    filterMasks_.push_back(areaMask);
    *crowd_->getEditableFilter(slot) = Filter(areaMask);
    return slot;
}

Vector3 AgentTypeMesh::SearchExtents() const {
    // A radius of 0.5 and a height of 2 give half extents of 2 each way; a radius of 1 widens x
    // and z to 4. The floor of 2 keeps the box usable for tiny agents.
    float across = std::max(2.0f, 4.0f * agent_.radius);
    return {across, std::max(2.0f, agent_.height), across};
}

Vector3 AgentTypeMesh::WideSearchExtents() const {
    return SearchExtents() * Vector3(5, 10, 5);
}

dtPolyRef AgentTypeMesh::Nearest(const Vector3& point, const Vector3& extents, const dtQueryFilter& filter,
                                 Vector3& nearest) const {
    // On failure the caller gets its own point back, together with a 0 reference.
    nearest = point;
    if (!query_ || !Math::IsFinite(point)) return 0;
    dtPolyRef ref = 0;
    float out[3] = {point.x, point.y, point.z};
    // Detour reports success even when the box holds no polygon, so the reference is tested as
    // well as the status.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &extents.x, &filter, &ref, out)) || !ref) return 0;
    nearest = Vector3(out[0], out[1], out[2]);
    return ref;
}

dtPolyRef AgentTypeMesh::NearestTarget(const Vector3& target, const dtQueryFilter& filter, Vector3& nearest,
                                       bool* offMesh) const {
    if (offMesh) *offMesh = false;
    if (dtPolyRef ref = Nearest(target, SearchExtents(), filter, nearest)) return ref;
    // A target off the mesh (above it, past its edge) still leads to the mesh point nearest it.
    dtPolyRef ref = Nearest(target, WideSearchExtents(), filter, nearest);
    if (offMesh) *offMesh = ref != 0;
    return ref;
}

bool AgentTypeMesh::Path(const Vector3& source, const Vector3& target, const dtQueryFilter& filter,
                         NavMeshPath& path) const {
    path.ClearCorners();
    if (!query_) return false;
    Vector3 start, end;
    // Only the target may fall back to the wide box; a source with no mesh close by fails the
    // path.
    dtPolyRef startRef = Nearest(source, SearchExtents(), filter, start);
    if (!startRef) return false;
    bool offMesh = false;
    dtPolyRef endRef = NearestTarget(target, filter, end, &offMesh);
    if (!endRef) return false;
    dtPolyRef polys[MaxPathPolygons];
    int count = 0;
    dtStatus status =
        query_->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &count, MaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    bool partial = offMesh || polys[count - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (partial) {
        // The corridor may stop short of the target, so the end moves to the spot on its last
        // polygon closest to the wanted one.
        float closest[3];
        if (dtStatusSucceed(query_->closestPointOnPoly(polys[count - 1], &end.x, closest, nullptr)))
            end = Vector3(closest[0], closest[1], closest[2]);
    }
    float corners[MaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys, count, corners, nullptr, nullptr,
                                                &cornerCount, MaxCorners)) ||
        cornerCount == 0)
        return false;
    path.corners.reserve(size_t(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool AgentTypeMesh::GrowCrowd(const std::function<void(void* userData, int index)>& moved) {
    if (!crowd_) return false;
    dtCrowd* bigger = dtAllocCrowd();
    // getAgentCount is the number of places, used or not: 64 places become 128.
    if (!bigger || !bigger->init(2 * crowd_->getAgentCount(), agent_.radius, nav_)) {
        dtFreeCrowd(bigger);
        return false;
    }
    // Agents carry their filter slot number in their parameters, so each slot must mean the same
    // in the new crowd.
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i)
        *bigger->getEditableFilter(i) = *crowd_->getFilter(i);
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
        bigger->setObstacleAvoidanceParams(i, crowd_->getObstacleAvoidanceParams(i));
    for (int i = 0; i < crowd_->getAgentCount(); ++i) {
        const dtCrowdAgent* a = crowd_->getAgent(i);
        if (!a->active) continue;
        // Inactive places are skipped, so indices can shift: agents at 0 and 2 land at 0 and 1.
        // addAgent also resets velocity and target, hence the copying after it.
        int index = bigger->addAgent(a->npos, &a->params);  // twice the places: never full
        dtCrowdAgent* b = bigger->getEditableAgent(index);
        dtVcopy(b->vel, a->vel);
        dtVcopy(b->dvel, a->dvel);
        // In velocity mode Detour keeps the requested velocity in targetPos, so it must be handed
        // on as a velocity and not as a place.
        if (a->targetState == DT_CROWDAGENT_TARGET_VELOCITY)
            bigger->requestMoveVelocity(index, a->targetPos);
        else if (a->targetState != DT_CROWDAGENT_TARGET_NONE && a->targetState != DT_CROWDAGENT_TARGET_FAILED)
            bigger->requestMoveTarget(index, a->targetRef, a->targetPos);
        // crowd_ is still the old crowd during this call, so the callback should only record the
        // index.
        moved(a->params.userData, index);
    }
    dtFreeCrowd(crowd_);
    crowd_ = bigger;
    return true;
}

int AgentTypeMesh::AreaOf(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // Detour checks the reference first, so 0 or one that no longer fits the mesh gives -1.
    if (!nav_ || dtStatusFailed(nav_->getTileAndPolyByRef(ref, &tile, &poly))) return -1;
    return poly->getArea();
}

void AgentTypeMesh::AppendDebugLines(DebugLines& out) const {
    if (!nav_) return;
    const dtNavMesh* nav = nav_;
    for (int t = 0; t < nav->getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav->getTile(t);
        // Tile slots not in use have no header.
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& p = tile->polys[i];
            // Off-mesh connections are links of two points with no outline to draw.
            if (p.getType() != DT_POLYTYPE_GROUND) continue;
            int area = p.getArea();
            Color c = area == NavigationSettings::WalkableArea ? Color(0.0f, 0.75f, 1.0f)
                      : area == NavigationSettings::JumpArea   ? Color(1.0f, 0.9f, 0.0f)
                                                               : Color(1.0f, 0.5f, 0.0f);
            for (int j = 0; j < p.vertCount; ++j) {
                const float* a = &tile->verts[p.verts[j] * 3];
                // The modulo closes the outline: with 4 vertices, edge 3 runs from vertex 3 back
                // to 0.
                const float* b = &tile->verts[p.verts[(j + 1) % p.vertCount] * 3];
                out.push_back({Vector3(a[0], a[1], a[2]), Vector3(b[0], b[1], b[2]), c});
            }
        }
    }
}

}  // namespace Engine
