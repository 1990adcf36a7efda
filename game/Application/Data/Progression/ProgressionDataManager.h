#pragma once
#include "Application/Utils/PersistentManager.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::Progression {

/// The saved progression: the current node, an attempt counter per node and the tutorial flag.
class ProgressionDataManager : public Utils::PersistentManager<ProgressionDataManager> {
    AQ_COMPONENT(ProgressionDataManager, Utils::PersistentManager<ProgressionDataManager>)

public:
    static constexpr const char* Node = "Node";
    /// Followed by the node index in decimal ("NodeAttempts12").
    static constexpr const char* NodeAttempts = "NodeAttempts";
    static constexpr const char* TutorialCleared = "TutorialCleared";

    /// Marks the tutorial cleared for a save whose node is past it without the flag.
    void Start() override;

    /// The current node; written as 0 by the first read.
    int GetNode();
    void SetNode(int node);
    /// The number of the current attempt at the current node (1 for the first match played there).
    int GetNodeAttempts();
    void IncrementNodeAttempts();
    bool HasClearedTutorial() const;
    void ClearTutorial();

private:
    int GetNodeAttempts(int node);
};

}  // namespace Application::Data::Progression
