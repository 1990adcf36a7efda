/*
 * Ranks the heroes by score and feeds the distance part of those scores. Initialize collects the
 * scores and subscribes to them; from then on a change in one re-sorts _heroScores and raises the
 * manager's own event. Update, once tracking is on, sets distance scores, which come back through
 * the same handler. StopCounting unsubscribes and stores the scores by place, so ranks and final
 * scores stay in step.
 */
#include "Game/Score/ScoreManager.h"

#include "Application/Utils/SceneService.h"
#include "Game/Collectible/ChestItem.h"
#include "Game/Collectible/KeyItem.h"
#include "Game/Map/PlaceHolders/IKeyChestSpawner.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Unit/Hero/Hero.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Score::ScoreManager)

namespace Game::Score {

using Application::Utils::SceneService;
using Map::PlaceHolders::IKeyChestSpawner;

void ScoreManager::Awake() {
    instance_ = this;
    _isEnabled = false;
}

void ScoreManager::OnDestroy() {
    StopCounting();
}

void ScoreManager::Initialize(const std::vector<Engine::Ref<Unit::Hero::Hero>>& heroes) {
    // Has to come before _heroScores is cleared, since that list tells which scores to unsubscribe
    // from. The final scores it stores are thrown away just below.
    StopCounting();  // a second set-up must not double the handlers
    _heroes = heroes;
    _heroScores.clear();
    _finalScores.clear();
    for (const auto& ref : _heroes) {
        Unit::Hero::Hero* hero = ref.Get();
        HeroScore* score = hero ? hero->HeroScore() : nullptr;
        // A hero without a score gets no place, so a place in _heroScores need not match a place
        // in _heroes.
        if (!score) continue;
        _heroScores.emplace_back(score);
        score->OnScoreChanged.Add(this, &ScoreManager::HeroScore_OnScoreChanged);
        score->OnHeroDisqualified.Add(this, &ScoreManager::HeroScore_OnHeroDisqualified);
    }
}

void ScoreManager::StartScoreTracking() {
    _isEnabled = true;
}

void ScoreManager::StopCounting() {
    _finalScores.clear();
    for (const auto& ref : _heroScores) {
        HeroScore* score = ref.Get();
        // A score that is gone still gets an entry, which keeps both lists the same length and
        // their places matched.
        _finalScores.push_back(score ? score->Score() : -1);
        if (!score) continue;
        score->OnScoreChanged.Remove(this, &ScoreManager::HeroScore_OnScoreChanged);
        score->OnHeroDisqualified.Remove(this, &ScoreManager::HeroScore_OnHeroDisqualified);
    }
}

void ScoreManager::HeroScore_OnScoreChanged() {
    // A stable insertion sort in place: four heroes, re-sorted every frame during a key-and-chest
    // quest, so no buffer is made for it.
    auto scoreOf = [](const Engine::Ref<HeroScore>& ref) {
        const HeroScore* s = ref.Get();
        return s ? s->Score() : -1;
    };
    for (size_t i = 1; i < _heroScores.size(); ++i) {
        Engine::Ref<HeroScore> moving = _heroScores[i];
        const int score = scoreOf(moving);
        size_t j = i;
        // The strict comparison keeps ties in order. With A 200, B 350 and C 350, B moves ahead of
        // A, then C passes A but stops behind B, giving B, C, A.
        for (; j > 0 && scoreOf(_heroScores[j - 1]) < score; --j) _heroScores[j] = _heroScores[j - 1];
        _heroScores[j] = moving;
    }
    if (OnScoreChanged.HasListeners()) OnScoreChanged.Invoke();
}

void ScoreManager::HeroScore_OnHeroDisqualified(int heroIndex) {
    if (OnHeroDisqualified.HasListeners()) OnHeroDisqualified.Invoke(heroIndex);
}

int ScoreManager::RankByHero(int heroIndex) const {
    for (size_t i = 0; i < _heroScores.size(); ++i)
        if (const HeroScore* s = _heroScores[i].Get(); s && s->HeroIndex() == heroIndex) return int(i);
    return -1;
}

int ScoreManager::ScoreByHero(int heroIndex) const {
    for (const auto& ref : _heroScores)
        if (const HeroScore* s = ref.Get(); s && s->HeroIndex() == heroIndex) return s->Score();
    return -1;
}

int ScoreManager::FinalScoreByHero(int heroIndex) const {
    const int rank = RankByHero(heroIndex);
    if (rank < 0) return -1;
    // Equal sizes mean StopCounting has stored the scores; before that _finalScores is empty while
    // a ranked hero exists, so the live score is used.
    if (_finalScores.size() == _heroScores.size()) return _finalScores[size_t(rank)];
    return ScoreByHero(heroIndex);
}

bool ScoreManager::AreMultipleHeroesAlive() const {
    int alive = 0;
    for (const auto& ref : _heroScores)
        if (const HeroScore* s = ref.Get(); s && !s->IsDisqualified()) ++alive;
    return alive > 1;
}

void ScoreManager::Update() {
    if (!_isEnabled) return;
    Quest::QuestManager* quests = Quest::QuestManager::Instance();
    IKeyChestSpawner* items = SceneService<IKeyChestSpawner>::Get();
    if (!quests || !items) return;
    // Walks the roster and not the ranking, because each score set here re-sorts _heroScores at
    // once, and a loop over that list could skip a hero or meet one twice.
    for (const auto& ref : _heroes) {
        Unit::Hero::Hero* hero = ref.Get();
        HeroScore* score = hero ? hero->HeroScore() : nullptr;
        if (!score || score->IsDisqualified()) continue;
        const int index = hero->HeroIndex();
        // A hero that opened its chest keeps the chest's full score: it stands where the chest was, and
        // its distance would take a point or two back.
        if (!quests->IsKeyAndChestQuest(index) || quests->IsQuestCompleted(index)) continue;
        const Engine::Vector3 here = hero->transform()->position();
        // When neither step is enabled, or the item is not there, the hero keeps the score it has.
        if (quests->IsCollectKeyQuestStepEnabled(index)) {
            if (Collectible::KeyItem* key = items->KeyItem(index))
                score->UpdateKeyScoreByDistance(Engine::Math::Distance(key->transform()->position(), here));
        } else if (quests->IsCollectChestQuestStepEnabled(index)) {
            if (Collectible::ChestItem* chest = items->ChestItem(index))
                score->UpdateChestScoreByDistance(
                    Engine::Math::Distance(chest->transform()->position(), here));
        }
    }
}

}  // namespace Game::Score
