/*
 * Gathers content errors as text, so one run can report many broken assets. ValidateAll loads each
 * path listed under "data", runs EnemyRules on an enemy as soon as it is loaded, and sets profiles
 * and talent tables aside. Once the listing is done, it passes each pairing of the two to
 * ProfileRules. The rule functions return their messages and change nothing in the assets, and an
 * empty list means the rule held.
 */
#include "Application/Data/ContentValidator.h"

#include "Application/Data/Unit/Enemy/CrocodileEnemyData.h"
#include "Application/Data/Unit/Enemy/MushroomEnemyData.h"
#include "Game/Unit/Enemy/CrocodileEnemy.h"
#include "Game/Unit/Enemy/MushroomEnemy.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/TypeRegistry.h"

namespace Application::Data {

namespace {

using Unit::Hero::Profiles::NpcProfile;
using Unit::Hero::Talent::TalentsData;
using Unit::Hero::Talent::TalentType;

}  // namespace

// A profile's level n reads entry n − 1 of the talent's table.
std::vector<std::string> ContentValidator::ProfileRules(const NpcProfile& profile,
                                                        const TalentsData& talents) {
    std::vector<std::string> errors;
    // Pairs each field's name with its talent and level, so the one loop below can name the field
    // in its message. A talent without a row here is not checked.
    const std::pair<const char*, std::pair<TalentType, int>> levels[] = {
        {"StrengthTalentLevel", {TalentType::Strength, profile.StrengthTalentLevel()}},
        {"PowerTalentLevel", {TalentType::Power, profile.PowerTalentLevel()}},
        {"ArmorTalentLevel", {TalentType::Armor, profile.ArmorTalentLevel()}},
        {"AgileTalentLevel", {TalentType::Agile, profile.AgileTalentLevel()}},
        {"RecoverTalentLevel", {TalentType::Recover, profile.RecoverTalentLevel()}},
        {"GloryTalentLevel", {TalentType::Glory, profile.GloryTalentLevel()}},
        {"MagnetTalentLevel", {TalentType::Magnet, profile.MagnetTalentLevel()}},
        {"BootsTalentLevel", {TalentType::Boots, profile.BootsTalentLevel()}}};
    for (auto& [field, entry] : levels) {
        auto [type, level] = entry;
        auto talent = talents.Find(type);
        // A talent absent from the table counts as top level 0, so a level of 1 or more for it is
        // an error. With a top of 5, level 5 passes and level 6 is reported.
        int top = talent ? talent->TopLevel() : 0;
        if (level > top)
            errors.push_back(profile.assetPath() + ": " + field + ": must be at most the top level " +
                             std::to_string(top) + " of " + Engine::ToString(type) + " in " +
                             talents.assetPath() + ", found " + std::to_string(level));
    }
    return errors;
}

std::vector<std::string> ContentValidator::EnemyRules(const Unit::Enemy::EnemyData& enemy) {
    namespace E = Game::Unit::Enemy;
    std::vector<std::string> errors;
    auto fail = [&](const std::string& rule) {
        errors.push_back(enemy.assetPath() + ": EnemyPrefab: " + rule);
    };
    const Engine::TemplateRef& prefab = enemy.EnemyPrefab();
    // Returns at once because the checks below read the template's JSON through this reference.
    if (!prefab) {
        fail("must name the enemy's template");
        return errors;
    }
    // The class the data needs, checked on the registered components of the template's root.
    const char* needed = "Enemy";
    // A plain function pointer is enough since the lambdas capture nothing. It is replaced
    // together with the needed name, so the test and the message agree.
    bool (*fits)(Engine::Component*) = [](Engine::Component* c) {
        return dynamic_cast<E::Enemy*>(c) != nullptr;
    };
    // The first match wins, so data of a class derived from another one tested here needs its own
    // test placed earlier. Data matching none of the three keeps the general Enemy test.
    if (dynamic_cast<const Unit::Enemy::CrocodileEnemyData*>(&enemy)) {
        needed = "CrocodileEnemy";
        fits = [](Engine::Component* c) { return dynamic_cast<E::CrocodileEnemy*>(c) != nullptr; };
    } else if (dynamic_cast<const Unit::Enemy::MushroomEnemyData*>(&enemy)) {
        needed = "MushroomEnemy";
        fits = [](Engine::Component* c) { return dynamic_cast<E::MushroomEnemy*>(c) != nullptr; };
    } else if (dynamic_cast<const Unit::Enemy::RangedEnemyData*>(&enemy)) {
        needed = "RangedEnemy";
        fits = [](Engine::Component* c) { return dynamic_cast<E::RangedEnemy*>(c) != nullptr; };
    }
    // A missing or non-array component list skips the loop and ends in the failure below.
    const Engine::Json& root = prefab->json();
    if (root.contains("components") && root["components"].is_array())
        for (const auto& c : root["components"]) {
            // Malformed entries are passed over without a message of their own; the test also
            // ensures that get<std::string>() below is only called on a string.
            if (!c.is_object() || !c.contains("$type") || !c["$type"].is_string()) continue;
            const Engine::TypeInfo* info = Engine::TypeRegistry::Find(c["$type"].get<std::string>());
            // dynamic_cast needs a live object, so a component is built just for the test. Classes
            // derived from the needed one therefore pass too, and the first fitting component
            // settles the matter.
            if (info && info->newComponent && fits(info->newComponent().get())) return errors;
        }
    fail(std::string("the root of ") + prefab->path() + " must carry a " + needed);
    return errors;
}

std::vector<std::string> ContentValidator::ValidateAll() {
    Engine::AssetDatabase& db = Engine::AssetDatabase::Current();
    std::vector<std::string> errors;
    // Holding shared pointers keeps these assets alive until the cross-checks after the loop.
    std::vector<std::shared_ptr<const NpcProfile>> profiles;
    std::vector<std::shared_ptr<const TalentsData>> talents;
    for (const std::string& path : db.List("data")) {
        // The try block sits inside the loop, so a file that raises ContentError adds its message
        // and the remaining files are still examined.
        try {
            auto asset = db.Load(path);
            if (auto p = std::dynamic_pointer_cast<const NpcProfile>(asset)) profiles.push_back(p);
            if (auto t = std::dynamic_pointer_cast<const TalentsData>(asset)) talents.push_back(t);
            if (auto e = std::dynamic_pointer_cast<const Unit::Enemy::EnemyData>(asset))
                for (auto& error : EnemyRules(*e)) errors.push_back(error);
        } catch (const Engine::ContentError& e) {
            errors.push_back(e.what());
        }
    }
    // Runs after the whole listing because a profile may be loaded before the talents it is
    // compared with. These messages therefore follow those of the loop above.
    for (auto& t : talents)
        for (auto& p : profiles)
            for (auto& e : ProfileRules(*p, *t)) errors.push_back(e);
    return errors;
}

}  // namespace Application::Data
