/*
 * Turns the saved node number, which is read from ProgressionDataManager on each use, into levels
 * from the ordered node list. The number may equal the list size, meaning every node is won, so it
 * has to be checked before it is used as an index. Empty entries are dropped at load, which lets
 * the lookups dereference entries without a test.
 */
#include "Application/Data/Progression/NodeManager.h"

#include <algorithm>

#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Application/Data/TableRules.h"
#include "Application/Utils/ComponentValidation.h"
#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Data::Progression::NodeManager)

namespace Application::Data::Progression {

void NodeManager::ValidateLevels(const std::vector<std::shared_ptr<const LevelData>>& levels,
                                 const Engine::AssetValidation& v) {
    if (levels.empty()) v.Fail("_levelsData", "must hold at least one node");
    RequireNoEmptyEntries(v, "_levelsData", levels);
}

void NodeManager::OnAfterDeserialize() {
    Utils::ComponentValidation::Run(
        *this, [&](const Engine::AssetValidation& v) { ValidateLevels(_levelsData, v); });
    // Play on with the nodes that are there: every reader of the list reads its entries unchecked.
    std::erase(_levelsData, nullptr);
}

int NodeManager::CurrentNode() const {
    return ProgressionDataManager::Instance()->GetNode();
}

std::shared_ptr<const LevelData> NodeManager::GetCurrentLevelData() {
    if (_levelsData.empty()) {
        Engine::Log::Error("The node list holds no level");
        return nullptr;
    }
    size_t index = size_t(CurrentNode());
    if (index >= _levelsData.size()) {
        Engine::Log::Warning("Last node reached");
        index = _levelsData.size() - 1;
    }
    return _levelsData[index];
}

void NodeManager::AdvanceNode() {
    int node = CurrentNode();
    // With 10 nodes, 9 becomes 10 and then stays 10, the value for which NodeExists is false.
    if (size_t(node) < _levelsData.size()) ++node;
    ProgressionDataManager::Instance()->SetNode(node);
}

bool NodeManager::NodeExists() {
    return size_t(CurrentNode()) < _levelsData.size();
}

bool NodeManager::WillAdvanceChapter() {
    return NodeExists();
}

std::vector<std::shared_ptr<const LevelData>> NodeManager::GetPreviousChaptersData() {
    std::vector<std::shared_ptr<const LevelData>> out;
    if (_levelsData.empty()) return out;
    // Once every node is won the number is clamped to the last node, so the final chapter is still
    // listed, matching GetCurrentLevelData.
    int current = std::min(CurrentNode(), int(_levelsData.size()) - 1);
    for (int i = current - 1; i >= 0; --i) {
        // A final node met on the way back closes the chapter before, so it is left out. With
        // final nodes 3 and 7 and current node 6, the result is 4, 5.
        if (_levelsData[size_t(i)]->IsFinalNode()) break;
        out.insert(out.begin(), _levelsData[size_t(i)]);
    }
    return out;
}

std::vector<std::shared_ptr<const LevelData>> NodeManager::GetNextChaptersData() {
    std::vector<std::shared_ptr<const LevelData>> out;
    for (size_t i = size_t(CurrentNode()) + 1; i < _levelsData.size(); ++i) {
        out.push_back(_levelsData[i]);
        // Here the final node is added before stopping. With final nodes 3 and 7, current node 5
        // gives 6, 7 and current node 3 gives 4 to 7.
        if (_levelsData[i]->IsFinalNode()) break;
    }
    return out;
}

}  // namespace Application::Data::Progression
