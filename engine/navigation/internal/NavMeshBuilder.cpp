/*
 * Turns world-space triangles and obstacle volumes into a single Detour tile for one agent type.
 * AddVolume fills the obstacle list beforehand; Build then runs the Recast stages in order, each
 * feeding on the one before: rasterise, filter, compact, carve, erode, split into regions, trace
 * contours, make polygons and add height detail. Areas go in shifted by one and are shifted back
 * before the tile is written. A failing stage returns early with an error text and null data.
 */
#include "engine/navigation/internal/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <memory>

namespace Engine {

namespace {

// Keeps Recast's error messages for the result's error text and drops its warnings and progress
// notes. Timers are off, as nothing reads them.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) errors.append(msg, size_t(len)).append("; ");
    }
};

// Taking the free function as a template argument keeps the deleter empty. Through these owners
// each early return in Build releases whatever the stages have allocated so far.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast keeps area 0 for "nothing" and 63 for its own walkable marker; our areas go in shifted by one.
unsigned char ToRecastArea(int area) {
    // Obstacle triangles (-1) and the not-walkable area both become RC_NULL_AREA: their shape is
    // rasterised without being marked as ground.
    return area < 0 || area == NavigationSettings::NotWalkableArea ? RC_NULL_AREA : (unsigned char)(area + 1);
}

}  // namespace

void NavBuildInput::AddVolume(const std::vector<Vector3>& points) {
    if (points.size() < 3) return;
    // Convex hull in x and z (monotone chain).
    std::vector<Vector3> p(points);
    // The chain needs its points from left to right, with ties in x ordered by z.
    std::sort(p.begin(), p.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Twice the signed area of the triangle o, a, b in x and z; its sign tells which way the path
    // turns at a, and 0 means a straight line. For (0,0), (1,0), (1,1) it is 1.
    auto cross = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    // Each of the two passes adds at most one entry per point, so twice the count is enough.
    std::vector<Vector3> hull(2 * p.size());
    size_t k = 0;
    // First half of the outline. Points that turn the wrong way, lie on a straight line or repeat
    // are popped: of (0,0), (1,0), (2,0) the middle one goes.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // Second half, walking back from the last point but one, as the last is already on the hull.
    // The limit in lower keeps this pass from popping the first half.
    for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The walk ends where it began, so the repeated first point is dropped: a square leaves k at 5
    // and keeps 4 corners. Points all on one line leave 2 and add no obstacle.
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3) return;
    Volume v;
    v.bottom = 1e30f, v.top = -1e30f;
    // Heights come from all the points, since the highest or lowest may lie inside the outline.
    for (const Vector3& q : points) v.bottom = std::min(v.bottom, q.y), v.top = std::max(v.top, q.y);
    v.footprint = std::move(hull);
    obstacles.push_back(std::move(v));
}

NavMeshBuilder::Result NavMeshBuilder::Build(const NavBuildInput& input, const NavAgentTypeSettings& agent,
                                             const NavBuildSettings& build) {
    Result result;
    if (!input.hasGround || input.indices.empty()) {
        result.error = "no walkable ground";
        return result;
    }
    BuildContext ctx;
    rcConfig cfg{};
    cfg.cs = build.cellSize;
    cfg.ch = build.cellHeight;
    cfg.walkableSlopeAngle = agent.slope;
    // Height and radius round up and climb rounds down, so cell rounding never flatters the agent.
    // With cells 0.25 wide and 0.2 high, a height of 1.9 gives 10, a climb of 0.5 gives 2 and a
    // radius of 0.6 gives 3.
    cfg.walkableHeight = int(std::ceil(agent.height / cfg.ch));
    cfg.walkableClimb = int(std::floor(agent.climb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(agent.radius / cfg.cs));
    // Twelve world units, counted in cells: 48 at a cell size of 0.25.
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region sizes are in cells: isolated patches under 64 cells are dropped, and regions under
    // 400 are merged into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = 1.0f * cfg.ch;
    // The grid covers the ground, with room for the erosion border; obstacles beyond it are clipped.
    Vector3 lo =
        input.walkableBounds.Min() - Vector3(agent.radius + 2 * cfg.cs, 1.0f, agent.radius + 2 * cfg.cs);
    // The extra agent height on top lets the grid see what hangs over the highest ground.
    Vector3 hi = input.walkableBounds.Max() +
                 Vector3(agent.radius + 2 * cfg.cs, agent.height + 1.0f, agent.radius + 2 * cfg.cs);
    for (int i = 0; i < 3; ++i) cfg.bmin[i] = lo[i], cfg.bmax[i] = hi[i];
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Per-triangle areas: ground steeper than the agent's slope does not count as ground.
    size_t triangles = input.indices.size() / 3;
    std::vector<unsigned char> areas(triangles, RC_NULL_AREA);
    // A unit normal's y is the cosine of the triangle's slope, so a limit of 45 degrees asks for
    // about 0.707. The small tolerance below keeps ground exactly at the limit.
    float minUp = std::cos(agent.slope * Math::Deg2Rad);
    for (size_t t = 0; t < triangles; ++t) {
        if (input.areas[t] < 0) continue;
        const Vector3& a = input.vertices[size_t(input.indices[3 * t])];
        const Vector3& b = input.vertices[size_t(input.indices[3 * t + 1])];
        const Vector3& c = input.vertices[size_t(input.indices[3 * t + 2])];
        Vector3 n = Math::Normalized(glm::cross(b - a, c - a));
        // Winding decides for one-sided ground: facing down, its y is negative and it fails the
        // test.
        float up = input.twoSided[t] ? std::fabs(n.y) : n.y;
        if (up >= minUp - 1e-6f) areas[t] = ToRecastArea(input.areas[t]);
    }

    Heightfield solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        result.error = "out of memory for the height field " + ctx.errors;
        return result;
    }
    // Recast reads the vertices as a plain run of floats, which holds only while Vector3 has no
    // padding.
    const float* verts = &input.vertices[0].x;
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    if (!rcRasterizeTriangles(&ctx, verts, int(input.vertices.size()), input.indices.data(), areas.data(),
                              int(triangles), *solid, cfg.walkableClimb)) {
        result.error = "rasterising failed: " + ctx.errors;
        return result;
    }
    // This filter can make low steps walkable again, so it runs before the ledge and headroom
    // filters, which then judge those spans too.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        result.error = "compacting failed: " + ctx.errors;
        return result;
    }
    solid.reset();
    // Carve the solid obstacles before eroding, so the erosion keeps the agent's radius off them.
    for (const auto& v : input.obstacles) {
        std::vector<float> verts;
        for (const Vector3& q : v.footprint) verts.insert(verts.end(), {q.x, v.bottom, q.z});
        // The range starts below the bottom by a step and one cell, so it also catches the ground
        // the obstacle stands on. A bottom of 1, climb of 0.4 and cell height of 0.2 start it at
        // 0.4.
        rcMarkConvexPolyArea(&ctx, verts.data(), int(v.footprint.size()), v.bottom - agent.climb - cfg.ch,
                             v.top, RC_NULL_AREA, *chf);
    }
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        result.error = "eroding failed: " + ctx.errors;
        return result;
    }
    // Regions grow from the distance field, so it comes first. The border is 0 because a lone tile
    // has no neighbours.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        result.error = "regions failed: " + ctx.errors;
        return result;
    }
    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        result.error = "contours failed: " + ctx.errors;
        return result;
    }
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        result.error = "polygons failed: " + ctx.errors;
        return result;
    }
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    // Heights are sampled from the compact field, so chf has to live until here.
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        result.error = "detail mesh failed: " + ctx.errors;
        return result;
    }
    // Recast counts an empty mesh as success; caught here, it gets its own message instead of the
    // tile-size one below.
    if (pmesh->npolys == 0) {
        result.error = "no walkable ground left after erosion";
        return result;
    }
    // Back to our area numbers; a polygon's flags are its area's bit, so area masks filter queries.
    for (int i = 0; i < pmesh->npolys; ++i) {
        int area = pmesh->areas[i] == RC_NULL_AREA ? NavigationSettings::WalkableArea : pmesh->areas[i] - 1;
        pmesh->areas[i] = (unsigned char)area;
        // Area 3 gets flag 8, the bit that AgentTypeMesh::Filter tests. Flags are 16 bits wide, so
        // an area needs a number below 16 to have one.
        pmesh->flags[i] = (unsigned short)(1u << area);
    }
    // The parameters only point into pmesh and dmesh, so both must outlive dtCreateNavMeshData,
    // which copies them into the tile.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These are world units, unlike the cell counts in cfg.
    params.walkableHeight = agent.height;
    params.walkableRadius = agent.radius;
    params.walkableClimb = agent.climb;
    for (int i = 0; i < 3; ++i) params.bmin[i] = pmesh->bmin[i], params.bmax[i] = pmesh->bmax[i];
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &result.data, &result.size)) {
        result.error = "the mesh is too large for one tile";
        result.data = nullptr;
        return result;
    }
    result.polygons = pmesh->npolys;
    return result;
}

}  // namespace Engine
