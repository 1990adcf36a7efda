#pragma once
#include <memory>
#include <vector>

#include "Application/Data/Progression/LevelData.h"
#include "Application/Utils/PersistentManager.h"

namespace Application::Data::Progression {

/// The progression path: every node of every chapter in play order. A chapter is the run of nodes up
/// to and including a node whose IsFinalNode is set; the tutorial is the first node.
class NodeManager : public Utils::PersistentManager<NodeManager> {
    AQ_COMPONENT(NodeManager, Utils::PersistentManager<NodeManager>)
    std::vector<std::shared_ptr<const LevelData>> _levelsData;
    AQ_FIELDS(_levelsData)

public:
    /// Checks the node list once its fields are read; a broken list is logged with the file and field.
    void OnAfterDeserialize() override;

    /// The current node's level; the last one (with a warning) once every node is won. Nothing, with an
    /// error, when the list is empty.
    std::shared_ptr<const LevelData> GetCurrentLevelData();
    /// Moves the saved node on by one, stopping one past the last node.
    void AdvanceNode();
    bool NodeExists();
    /// Same as NodeExists.
    bool WillAdvanceChapter();
    /// The nodes of the current chapter before the current node, in play order.
    std::vector<std::shared_ptr<const LevelData>> GetPreviousChaptersData();
    /// The nodes after the current one up to the end of its chapter (the whole next chapter when the
    /// current node ends its chapter).
    std::vector<std::shared_ptr<const LevelData>> GetNextChaptersData();

    const std::vector<std::shared_ptr<const LevelData>>& levels() const { return _levelsData; }
    /// The rules a node list must keep (at least one node, no empty entries).
    static void ValidateLevels(const std::vector<std::shared_ptr<const LevelData>>& levels,
                               const Engine::AssetValidation& v);

private:
    int CurrentNode() const;
};

}  // namespace Application::Data::Progression
