#pragma once
// The menu's screens on their own: the first scene's persistent managers (the stores), with the splash
// screen itself removed, and one screen template under a canvas of its own.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Equipment/EquipmentDataManager.h"
#include "Application/Data/Talent/TalentsDataManager.h"
#include "Game/Equipment/EquipmentPieceInstance.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/Application/Telemetry/RecordingClients.h"
#include "support/Pixels.h"
#include "support/Spawn.h"

namespace AqTest {

/// The "game_transaction_item" events recorded, one line each: reference type, transaction type, item id,
/// item category, quantity and balance.
inline std::vector<std::string> TransactionLog(const RecordingAnalytics& analytics) {
    std::vector<std::string> out;
    for (const auto& e : analytics.events) {
        if (e.name != "game_transaction_item") continue;
        auto text = [&](const char* key) {
            const Engine::AnalyticsValue* v = e.properties.Find(key);
            if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
            if (const auto* i = v ? std::get_if<int32_t>(v) : nullptr) return std::to_string(*i);
            return std::string("null");
        };
        out.push_back(text("reference_type") + " " + text("transaction_type") + " " + text("item_id") + " " +
                      text("item_category") + " " + text("item_quantity") + " " + text("item_balance"));
    }
    return out;
}

template <class Base>
class MenuScreenTest : public Base {
protected:
    using Piece = std::shared_ptr<Game::Equipment::EquipmentPieceInstance>;
    using Kind = Application::Data::Equipment::EquipmentPieceType;

    void SetUp() override {
        Base::SetUp();
        this->rt().scenes().LoadSceneNow(0);
        Engine::Destroy(Engine::GameObject::Find("SplashScreen"));
        this->Frames(1);
    }
    /// The screen template under a full-screen canvas, woken and laid out.
    Engine::GameObject* SpawnScreen(const std::string& templatePath) {
        canvas_ = AqTest::Spawn(R"({"name": "Canvas", "transform": {"$type": "RectTransform"},
            "components": [{"$type": "Canvas", "_sortingOrder": 50}],
            "children": [{"$template": ")" +
                                templatePath + R"(", "name": "Screen",
              "transform": {"$type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}}]})");
        this->Frames(1);
        return canvas_->transform()->GetChild(0)->gameObject();
    }

    static Application::Data::Currency::CurrencyDataManager& Currency() {
        return *Application::Data::Currency::CurrencyDataManager::Instance();
    }
    static Application::Data::Equipment::EquipmentDataManager& Store() {
        return *Application::Data::Equipment::EquipmentDataManager::Instance();
    }
    static Application::Data::Talent::TalentsDataManager& Talents() {
        return *Application::Data::Talent::TalentsDataManager::Instance();
    }
    /// A piece of the shipped catalogue, added to the inventory.
    static Piece Own(int id, int level = 0, bool isNew = false) {
        auto piece = std::make_shared<Game::Equipment::EquipmentPieceInstance>(id);
        piece->Level = level;
        piece->IsNew = isNew;
        Store().AddPieceToInventory(piece);
        return piece;
    }
    /// The object at a path below `root` ("Window/Header/Title").
    static Engine::GameObject* At(Engine::GameObject* root, const std::string& path) {
        Engine::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }

    Engine::GameObject* canvas_ = nullptr;
};

}  // namespace AqTest
