/*
 * Keeps the player's progression in PlayerPrefs with no copy in memory, so every query reads the
 * store again. The node and attempt getters can also write: a missing key gets its default (node
 * 0, attempt 1), and a value below the range is logged and overwritten. Attempts sit under one key
 * per node, so moving to another node leaves the earlier counters as they were.
 */
#include "Application/Data/Progression/ProgressionDataManager.h"

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Data::Progression::ProgressionDataManager)

namespace Application::Data::Progression {

using Engine::PlayerPrefs;

void ProgressionDataManager::Start() {
    // The flag is tested first, so with the tutorial already cleared GetNode does not run here and
    // writes no default.
    if (!HasClearedTutorial() && GetNode() > 0) ClearTutorial();
}

int ProgressionDataManager::GetNode() {
    if (!PlayerPrefs::HasKey(Node)) PlayerPrefs::SetInt(Node, 0);
    int node = PlayerPrefs::GetInt(Node);
    if (node < 0) {
        // A node index indexes the node list: repair a damaged save to the first node.
        Engine::Log::Warning("Saved value {0} = {1} is below 0; using 0", Node, node);
        PlayerPrefs::SetInt(Node, 0);
        node = 0;
    }
    return node;
}

void ProgressionDataManager::SetNode(int node) {
    PlayerPrefs::SetInt(Node, node);
}

int ProgressionDataManager::GetNodeAttempts() {
    return GetNodeAttempts(GetNode());
}

int ProgressionDataManager::GetNodeAttempts(int node) {
    std::string key = std::string(NodeAttempts) + std::to_string(node);
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
    int attempts = PlayerPrefs::GetInt(key);
    if (attempts < 1) {
        // Attempts count from 1 (the report's retry number): repair a damaged save to the first attempt.
        Engine::Log::Warning("Saved value {0} = {1} is below 1; using 1", key, attempts);
        PlayerPrefs::SetInt(key, 1);
        attempts = 1;
    }
    Engine::Log::Info("GetNodeAttempts for node {0} - {1}", node, attempts);
    return attempts;
}

void ProgressionDataManager::IncrementNodeAttempts() {
    int node = GetNode();
    int attempts = GetNodeAttempts(node);
    // At INT_MAX the counter stays put, since adding 1 would overflow. For a node never read
    // before, GetNodeAttempts first stores 1 and this step makes it 2.
    int next = attempts < INT_MAX ? attempts + 1 : attempts;
    Engine::Log::Info("NewNodeAttempts for node {0} - {1}", node, next);
    PlayerPrefs::SetInt(std::string(NodeAttempts) + std::to_string(node), next);
}

bool ProgressionDataManager::HasClearedTutorial() const {
    return PlayerPrefs::GetInt(TutorialCleared) > 0;
}

void ProgressionDataManager::ClearTutorial() {
    PlayerPrefs::SetInt(TutorialCleared, 1);
}

}  // namespace Application::Data::Progression
