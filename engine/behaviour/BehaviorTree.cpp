/*
 * Drives the current tree instance once per Update and puts off whatever would tear it down in
 * mid-tick. Select stops the old instance, makes the new one current and asks for a restart, which
 * the next Update carries out before ticking. During a tick, OnDisable and SetExternalBehavior
 * only set flags and interrupt the instance; Update acts on them after Tick returns, the stop
 * before the swap.
 */
#include "engine/behaviour/BehaviorTree.h"

#include "engine/core/Runtime.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(BehaviorTree)

void BehaviorTree::Awake() {
    // Skipped when an instance was already selected before Awake.
    if (_externalBehavior && !current_) Select(_externalBehavior);
}

void BehaviorTree::OnEnable() {
    restartPending_ = true;
}

void BehaviorTree::OnDisable() {
    if (!current_) return;
    if (ticking_) {
        stopAfterTick_ = true;
        current_->Interrupt();
    } else {
        current_->Stop();
    }
}

void BehaviorTree::SetExternalBehavior(std::shared_ptr<const BehaviorTreeAsset> tree) {
    if (ticking_) {
        swapAfterTick_ = true;
        // A second call within the same tick replaces the first, so the last tree given wins.
        pendingTree_ = std::move(tree);
        if (current_) current_->Interrupt();
        return;
    }
    Select(std::move(tree));
}

void BehaviorTree::Select(std::shared_ptr<const BehaviorTreeAsset> tree) {
    if (current_) current_->Stop();
    _externalBehavior = std::move(tree);
    current_ = _externalBehavior ? InstanceFor(_externalBehavior) : nullptr;
    restartPending_ = true;
}

BehaviorTreeInstance* BehaviorTree::InstanceFor(const std::shared_ptr<const BehaviorTreeAsset>& tree) {
    for (auto& [asset, instance] : instances_)
        if (asset == tree) return instance.get();
    try {
        auto instance = std::make_unique<BehaviorTreeInstance>(*tree, this, tree->Describe());
        // Stored by pointer, so current_ stays valid when the vector grows. A tree that throws
        // while building is not stored, and selecting it again tries the build again.
        instances_.emplace_back(tree, std::move(instance));
        return instances_.back().second.get();
    } catch (const std::exception& e) {
        Log::Error("{0}: the behaviour tree cannot run: {1}", gameObject()->DebugName(), e.what());
        Runtime::KeepContentError(e);
        return nullptr;
    }
}

void BehaviorTree::Update() {
    if (!current_) return;
    if (restartPending_) {
        restartPending_ = false;
        current_->Restart();
    }
    ticking_ = true;
    ++ticks_;
    if (TickObserver) TickObserver(*this, false);
    current_->Tick(_restartWhenComplete);
    if (TickObserver) TickObserver(*this, true);
    ticking_ = false;
    if (stopAfterTick_) {
        stopAfterTick_ = false;
        current_->Stop();
    }
    if (swapAfterTick_) {
        swapAfterTick_ = false;
        Select(std::move(pendingTree_));
        pendingTree_.reset();
    }
}

}  // namespace Engine
