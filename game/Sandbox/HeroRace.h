#pragma once
#include <string>
#include <vector>

#include "Game/Quest/QuestManager.h"

namespace Engine {
class Runtime;
}

namespace Sandbox {

/// A test bed for the computer heroes: a whole arena on one level's map with a quest of the bed's
/// choosing, where the three computer heroes race while the player's hero stands and shoots. The match
/// goes on when a hero completes its quest or the player's hero dies (the controller's two ends are
/// taken off once play starts), until every computer hero has completed its quest or the match clock
/// has run out; the bed notes when each one completed.
class HeroRace {
public:
    struct Racer {
        int heroIndex = 0;
        std::string profile;  ///< the difficulty profile the hero manager dealt it
        float seconds = -1;   ///< play time when it completed its quest; -1: not within the match
        int stepIndex = 0;    ///< where it stood at the end
        int stepAmount = 0;
    };

    /// On `rt`: the first scene's managers, a node list of one level (the level of node `node` with the
    /// quest `questPath` instead of its own, and never the tutorial), then the arena, whose match starts
    /// without its start sequence. With `soloProfile`
    /// (a profile's name) only the computer hero dealt that profile races; the other two stand with
    /// their actions off.
    HeroRace(Engine::Runtime& rt, int node, const std::string& questPath, std::string soloProfile = "");
    ~HeroRace();

    /// Steps 1/60-s frames until play starts; false (with nothing started) when it does not within 10 s.
    bool Start();
    /// Steps one frame of play; false once the race is over.
    bool Step();
    /// Start, then Step until the race is over or `maxSeconds` of play have passed.
    void Run(float maxSeconds = 1e9f);

    float PlaySeconds() const { return _playSeconds; }
    bool Over() const;
    /// The computer heroes, by hero index.
    const std::vector<Racer>& Racers();

private:
    void OnQuestCompleted(const Game::Quest::QuestManager::OnQuestMessageArgs& args);

    Engine::Runtime& _rt;
    std::string _soloProfile;
    std::vector<Racer> _racers;
    Engine::EventToken _completedToken;
    float _playSeconds = 0;
    bool _started = false;
};

}  // namespace Sandbox
