#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tools/TileMap3D/EditTime.h"
#include "Tools/TileMap3D/Grid.h"
#include "Tools/TileMap3D/RuleTile3D.h"
#include "Tools/TileMap3D/RuleTileList3D.h"
#include "Tools/TileMap3D/RuleTileScriptableObject.h"
#include "Tools/TileMap3D/Tilemap3DTags.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace AqTest {

/// A tile map root (grid + registry) with its levels, tiles made in code while the tools' edit time
/// lasts, and kinds whose rules name small templates.
class TileMapTest : public EngineTest {
protected:
    using Kind = std::shared_ptr<Tools::TileMap3D::RuleTileScriptableObject>;
    using Rule = Tools::TileMap3D::Rule;

    void SetUp() override {
        EngineTest::SetUp();
        editing_ = std::make_unique<Tools::TileMap3D::EditTime::Scope>();
        root = Engine::GameObject::Create("Tilemap");
        grid = root->AddComponent<Tools::TileMap3D::Grid>();
        registry = root->AddComponent<Tools::TileMap3D::RuleTileList3D>();
        registry->InitializeRuleTileList();
    }
    void TearDown() override {
        editing_.reset();
        EngineTest::TearDown();
    }

    /// Out of and back into the tools' edit time (to see what a tile does in play).
    void LeaveEditTime() { editing_.reset(); }
    void EnterEditTime() { editing_ = std::make_unique<Tools::TileMap3D::EditTime::Scope>(); }

    Engine::GameObject* Level(int index) {
        while (int(levels.size()) <= index) {
            auto* level =
                Engine::GameObject::Create("Level " + std::to_string(levels.size()), root->transform());
            levels.push_back(level);
            registry->tilemapLevels.emplace_back(level);
        }
        return levels[size_t(index)];
    }

    /// A template whose root is named `name` and carries a box mesh.
    static Engine::TemplateRef Shape(const std::string& name) {
        return std::make_shared<const Engine::Template>(
            name, Engine::Json::parse(R"({"name": ")" + name +
                                      R"(", "components": [{"$type": "MeshFilter", "_primitive": "Box"},
                                      {"$type": "MeshRenderer"}]})"));
    }
    static Rule MakeRule(std::vector<std::pair<const char*, int>> wanted, const std::string& shape,
                         float rotation = 0, Engine::Vector3 offset = Engine::Vector3(0.0f)) {
        Rule r;
        for (auto& [slot, value] : wanted) {
            const std::string s = slot;
            int* field = s == "TL"   ? &r.TL
                         : s == "T"  ? &r.T
                         : s == "TR" ? &r.TR
                         : s == "L"  ? &r.L
                         : s == "R"  ? &r.R
                         : s == "BL" ? &r.BL
                         : s == "B"  ? &r.B
                                     : &r.BR;
            *field = value;
        }
        r.rotation = rotation;
        r.position_offset = offset;
        r.tile = Shape(shape);
        return r;
    }
    static Kind MakeKind(std::vector<Rule> rules) {
        auto kind = std::make_shared<Tools::TileMap3D::RuleTileScriptableObject>();
        kind->rules = std::move(rules);
        return kind;
    }

    /// A tile of the kind at cell (x, z) of a level, named `name`, with an inactive placeholder child
    /// tagged as a tile mesh, registered.
    Tools::TileMap3D::RuleTile3D* Tile(const Kind& kind, float x, float z, int level = 0,
                                       const std::string& name = "Tile") {
        auto* g = Engine::GameObject::Create(name, Level(level)->transform());
        g->SetTag(Tools::TileMap3D::Tilemap3DTags::TileTag);
        g->transform()->SetLocalPosition({x, 0.0f, z});
        auto* placeholder = Engine::GameObject::Create("Placeholder", g->transform());
        placeholder->SetTag(Tools::TileMap3D::Tilemap3DTags::TileMeshTag);
        placeholder->AddComponent<Engine::MeshFilter>()->SetPrimitive(Engine::PrimitiveType::Box);
        placeholder->AddComponent<Engine::MeshRenderer>();
        placeholder->SetActive(false);
        auto* tile = g->AddComponent<Tools::TileMap3D::RuleTile3D>();
        tile->ruleTile = kind;
        tile->placeholder = placeholder;
        tile->AddToRuleTileList();
        return tile;
    }

    /// The object a rule created on the tile; nullptr when none.
    static Engine::GameObject* Created(const Tools::TileMap3D::RuleTile3D* tile) {
        for (Engine::Transform* child : tile->transform()->children())
            if (child->gameObject()->CompareTag(Tools::TileMap3D::Tilemap3DTags::TileFinalTag))
                return child->gameObject();
        return nullptr;
    }

    Engine::GameObject* root = nullptr;
    Tools::TileMap3D::Grid* grid = nullptr;
    Tools::TileMap3D::RuleTileList3D* registry = nullptr;
    std::vector<Engine::GameObject*> levels;

private:
    std::unique_ptr<Tools::TileMap3D::EditTime::Scope> editing_;
};

}  // namespace AqTest
