/*
 * Gives each game occasion its own list of clips and a one-line method that passes that list to
 * PlayRandom, where all the decisions are made. PlayRandom picks an entry, asks the settings
 * whether sounds are on, and hands the clip to the current audio system. When the list is empty,
 * the settings are missing or there is no audio system, the call simply makes no sound, so callers
 * need no checks of their own.
 */
#pragma once
#include <vector>

#include "Application/Utils/PersistentManager.h"
#include "engine/core/AssetRefs.h"
#include "engine/serialize/Reflection.h"

namespace Application::Sound {

/// Short effects (a persistent manager): each occasion plays one clip of its list at random, once, at
/// full volume and not positional, while the saved sound switch is on.
class SoundManager : public Utils::PersistentManager<SoundManager> {
    AQ_COMPONENT(SoundManager, Utils::PersistentManager<SoundManager>)
    using Clips = std::vector<Engine::AudioClipRef>;
    Clips _uiButtonPositiveSounds;
    Clips _uiButtonNegativeSounds;
    Clips _uiButtonStartGameSounds;
    Clips _uiRouletteSounds;
    Clips _uiItemCollectedSounds;
    Clips _heroShootSounds;
    Clips _heroLevelUpSounds;
    Clips _heroCollectXpSounds;
    Clips _heroDamagedSounds;
    Clips _heroDeadSounds;
    Clips _enemySpawnSounds;
    Clips _enemyShootSounds;
    Clips _enemyDamagedSounds;
    Clips _enemyDeadSounds;
    Clips _clockTickSounds;
    Clips _countdownBeepSounds;
    Clips _questStepCompletedSounds;
    Clips _questCompletedSounds;
    Clips _questKeyCollectedSounds;
    Clips _questChestCollectedSounds;
    Clips _questLevelCompleteSounds;
    Clips _questLevelFailedSounds;
    Clips _questLevelEndedSounds;
    // A new list has to be named here as well as declared above, otherwise the reflection macro
    // does not know of it and the list stays empty, which PlayRandom treats as silence.
    AQ_FIELDS(_uiButtonPositiveSounds, _uiButtonNegativeSounds, _uiButtonStartGameSounds, _uiRouletteSounds,
              _uiItemCollectedSounds, _heroShootSounds, _heroLevelUpSounds, _heroCollectXpSounds,
              _heroDamagedSounds, _heroDeadSounds, _enemySpawnSounds, _enemyShootSounds, _enemyDamagedSounds,
              _enemyDeadSounds, _clockTickSounds, _countdownBeepSounds, _questStepCompletedSounds,
              _questCompletedSounds, _questKeyCollectedSounds, _questChestCollectedSounds,
              _questLevelCompleteSounds, _questLevelFailedSounds, _questLevelEndedSounds)

public:
    void PlayMenuPositiveButtonSound() { PlayRandom(_uiButtonPositiveSounds); }
    void PlayMenuNegativeButtonSound() { PlayRandom(_uiButtonNegativeSounds); }
    void PlayMenuPlayGameButtonSound() { PlayRandom(_uiButtonStartGameSounds); }
    void PlayHeroShootBowSound() { PlayRandom(_heroShootSounds); }
    void PlayHeroLevelUpSound() { PlayRandom(_heroLevelUpSounds); }
    void PlayHeroCollectXpSound() { PlayRandom(_heroCollectXpSounds); }
    void PlayHeroDamagedSound() { PlayRandom(_heroDamagedSounds); }
    void PlayHeroDeadSound() { PlayRandom(_heroDeadSounds); }
    void PlayEnemySpawnSound() { PlayRandom(_enemySpawnSounds); }
    void PlayEnemyShootSound() { PlayRandom(_enemyShootSounds); }
    void PlayEnemyDamagedSound() { PlayRandom(_enemyDamagedSounds); }
    void PlayEnemyDeadSound() { PlayRandom(_enemyDeadSounds); }
    void PlayClockTickSound() { PlayRandom(_clockTickSounds); }
    void PlayCountdownBeepSound() { PlayRandom(_countdownBeepSounds); }
    // The talent upgrade button draws from the roulette list, so replacing those clips changes
    // this button too.
    void PlayUpgradeTalentButtonSound() { PlayRandom(_uiRouletteSounds); }
    // Shares its list with PlayUpgradeEquipmentPieceSound; a clip added for one is heard for both.
    void PlayUpgradedTalentScreenSound() { PlayRandom(_uiItemCollectedSounds); }
    void PlayUpgradeEquipmentPieceSound() { PlayRandom(_uiItemCollectedSounds); }
    void PlayQuestStepCompletedSound() { PlayRandom(_questStepCompletedSounds); }
    void PlayQuestCompletedSound() { PlayRandom(_questCompletedSounds); }
    void PlayQuestKeyCollectedSound() { PlayRandom(_questKeyCollectedSounds); }
    void PlayQuestChestCollectedSound() { PlayRandom(_questChestCollectedSounds); }
    void PlayLevelCompletedSound() { PlayRandom(_questLevelCompleteSounds); }
    void PlayLevelFailedSound() { PlayRandom(_questLevelFailedSounds); }
    void PlayLevelEndedSound() { PlayRandom(_questLevelEndedSounds); }

private:
    // Draws an index first and looks at the sound switch afterwards, so a non-empty list uses up a
    // random number even while sounds are off. An empty entry is not drawn again: in a list of
    // three with one empty reference, landing on that one stays silent. A clip entered twice takes
    // up two of the indexes.
    void PlayRandom(const Clips& clips);
};

}  // namespace Application::Sound
