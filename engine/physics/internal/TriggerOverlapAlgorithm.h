#pragma once
// Engine-internal: include only from engine/physics .cpp files (Bullet headers).
#include <btBulletCollisionCommon.h>

namespace Engine {

/// Overlap of a sphere or capsule with a triangle mesh, a sphere or a capsule when either side is a
/// trigger (an enemy's trigger capsule on the level's floor, an arrow in it): a trigger pair only needs
/// to know whether the two overlap, which the closest points of the capsule's axis and the other's
/// axis (or each nearby triangle) tell in closed form, where Bullet runs an iterative convex test (per
/// triangle, for a mesh). Solid pairs keep Bullet's algorithms.
class TriggerOverlapAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    /// Makes ours for trigger pairs, the configuration's own otherwise.
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* solid = nullptr;  ///< the configuration's, for solid pairs
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };
    /// Puts ours in front of the configuration's for spheres and capsules against scaled meshes and
    /// for capsules against spheres and capsules (both orders); `funcs` must outlive the dispatcher.
    static constexpr int FuncCount = 7;
    static void Register(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration,
                         CreateFunc (&funcs)[FuncCount]);

    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                            const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                            bool swapped);
    ~TriggerOverlapAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_ = false;  ///< body0 is the mesh (against a mesh)
};

}  // namespace Engine
