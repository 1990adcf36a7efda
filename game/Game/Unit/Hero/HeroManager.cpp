/*
 * Builds the match roster and brings each hero to its starting state. Initialize seats the
 * player's hero first and the computer heroes after it, then takes them one by one through name,
 * profile, setup, skills and activation. Names and profiles are drawn from pools local to that
 * call, so every call starts with full pools. The position in the roster is the hero index that
 * later lookups use.
 */
#include "Game/Unit/Hero/HeroManager.h"

#include <cmath>

#include "Application/Data/Player/PlayerDataManager.h"
#include "Application/Utils/SceneService.h"
#include "Game/Skill/SkillManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::HeroManager)

namespace Game::Unit::Hero {

using Application::Utils::SceneService;
using Profile = std::shared_ptr<const Application::Data::Unit::Hero::Profiles::NpcProfile>;

const std::array<const char*, 20>& HeroManager::PlayerNames() {
    static const std::array<const char*, 20> names = {
        "Hero1",  "Hero2",  "Hero3",  "Hero4",  "Hero5",  "Hero6",  "Hero7",  "Hero8",  "Hero9",  "Hero10",
        "Hero11", "Hero12", "Hero13", "Hero14", "Hero15", "Hero16", "Hero17", "Hero18", "Hero19", "Hero20"};
    return names;
}

void HeroManager::Awake() {
    instance_ = this;
    SceneService<IHeroRoster>::Set(this);
}

void HeroManager::OnDestroy() {
    SceneService<IHeroRoster>::Clear(this);
}

void HeroManager::Initialize(Hero* playerHeroInstance, const std::vector<Hero*>& npcHeroInstances,
                             bool isTutorial) {
    _playerHeroInstance = playerHeroInstance;
    // A repeated call replaces the earlier roster instead of adding to it.
    _heroInstances.clear();
    _heroInstances.emplace_back(playerHeroInstance);
    for (Hero* hero : npcHeroInstances) {
        if (int(_heroInstances.size()) < MaxHeroes) {
            _heroInstances.emplace_back(hero);
            continue;
        }
        // A map with more start points than the profiles: the extra hero would draw from an empty pool.
        Engine::Log::Warning("{0}: a match seats {1} heroes; the computer hero {2} is left out",
                             gameObject()->DebugName(), MaxHeroes,
                             hero ? hero->gameObject()->DebugName() : "(none)");
    }

    std::vector<std::string> namePool(PlayerNames().begin(), PlayerNames().end());
    std::vector<Profile> profilePool = {_easyProfile, _mediumProfile, _hardProfile};
    auto* skills = Skill::SkillManager::Instance();
    if (!isTutorial && !skills)
        Engine::Log::Error("{0}: no SkillManager in the scene; no hero gets initial skills",
                           gameObject()->DebugName());

    for (int i = 0; i < int(_heroInstances.size()); ++i) {
        Hero* hero = _heroInstances[size_t(i)].Get();
        // An empty entry is skipped but keeps its place, so the heroes after it keep their
        // indices. It also draws no name or profile.
        if (!hero) continue;
        std::string name;
        if (i == Hero1Index) {
            name = Application::Data::Player::PlayerDataManager::Instance()->GetPlayerName();
        } else {
            size_t pick = size_t(Engine::Random::Range(0, int(namePool.size())));
            name = namePool[pick];
            // Erasing the drawn name keeps two computer heroes from sharing one. With at most
            // three draws from twenty names the pool can't run dry.
            namePool.erase(namePool.begin() + long(pick));
            size_t profile = size_t(Engine::Random::Range(0, int(profilePool.size())));
            // The profile goes in before Initialize, which sets up the hero's parts from stats
            // that depend on it.
            hero->SetDifficultyProfile(profilePool[profile]);
            // Three profiles for at most three computer heroes: the last one seated gets whichever
            // is left, and a full match uses each pool entry once.
            profilePool.erase(profilePool.begin() + long(profile));
        }
        hero->Initialize(i, name);
        if (!isTutorial && skills) {
            // Rounding up makes any positive fraction of Glory worth a whole skill: with an
            // initial amount of 1, a Glory of 0.5 gives 1 + 1 = 2 skills, and 0 gives 1.
            const int count = _initialSkillAmount + int(std::ceil(hero->heroStats()->GetGloryTalent()));
            for (const auto& skill : skills->GetRandomSkills(count, {})) hero->GainSkill(skill);
        }
        hero->gameObject()->SetActive(true);
    }
}

Hero* HeroManager::GetHero(int heroIndex) const {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    return heroIndex >= 0 && size_t(heroIndex) < _heroInstances.size()
               ? _heroInstances[size_t(heroIndex)].Get()
               : nullptr;
}

void HeroManager::EnableHeroes() {
    for (auto& ref : _heroInstances)
        if (Hero* hero = ref.Get()) hero->EnableActions();
}

void HeroManager::DisableHeroes() {
    for (auto& ref : _heroInstances)
        if (Hero* hero = ref.Get()) hero->DisableActions();
}

}  // namespace Game::Unit::Hero
