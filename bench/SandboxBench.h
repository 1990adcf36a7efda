#pragma once
// Shared by the benchmarks of the combat sandbox: a heap-allocation counter (include this header from
// exactly one source of a benchmark program, since it replaces the global new and delete), the extra
// enemies that fill the sandbox up to a count, the arrows kept in flight and the villain at full stock.
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Application/Data/Unit/Hero/Projectile/HeroProjectileData.h"
#include "BenchOptions.h"
#include "Game/Skill/VillainSkillTracker.h"
#include "Game/Unit/Enemy/EnemyManager.h"
#include "Game/Unit/Projectile/HeroProjectile.h"
#include "Game/Unit/Projectile/HeroProjectileManager.h"
#include "Sandbox/CombatSandbox.h"
#include "Sandbox/VillainSandbox.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/serialize/AssetDatabase.h"

namespace SandboxBench {
inline std::atomic<long long> allocations{0};

/// Where the counted allocations come from: while armed (and AQ_ALLOC_SITES=N is set), every allocation's
/// call stack is counted in a fixed table (no allocation of its own), and `Report` prints the N most
/// frequent stacks with their counts per frame to stderr. Unarmed it costs the counter one load.
class AllocationSites {
public:
    static constexpr int Depth = 14, Slots = 8192;
    static inline std::atomic<bool> armed{false};

    /// Empties and arms the table when AQ_ALLOC_SITES is set; returns whether it did.
    static bool Arm() {
        if (!std::getenv("AQ_ALLOC_SITES")) return false;
        for (Site& s : table_) s = Site{};
        void* warm[2];
        backtrace(warm, 2);  // the unwinder loads on first use, allocating: not while armed
        armed = true;
        return true;
    }
    static void Disarm() { armed = false; }

    static void Record() {
        if (inside) return;
        inside = true;
        void* frames[Depth + 2];
        const int got = backtrace(frames, Depth + 2) - 2;  // less Record and operator new
        uint64_t hash = 1469598103934665603ull;
        for (int i = 0; i < got; ++i) hash = (hash ^ uint64_t(uintptr_t(frames[i + 2]))) * 1099511628211ull;
        std::lock_guard<std::mutex> lock(mutex_);
        for (uint64_t probe = 0; probe < Slots; ++probe) {
            Site& s = table_[(hash + probe) % Slots];
            if (s.count == 0) {
                s.hash = hash;
                s.depth = std::max(0, got);
                std::copy(frames + 2, frames + 2 + s.depth, s.frames);
            } else if (s.hash != hash) {
                continue;
            }
            ++s.count;
            break;
        }
        inside = false;
    }

    /// Prints the most frequent stacks (count per frame over `frames` frames), innermost call first.
    static void Report(long long frames) {
        const char* env = std::getenv("AQ_ALLOC_SITES");
        if (!env) return;
        const int top = std::max(1, std::atoi(env));
        std::vector<const Site*> sites;
        long long total = 0;
        for (const Site& s : table_)
            if (s.count) {
                sites.push_back(&s);
                total += s.count;
            }
        std::sort(sites.begin(), sites.end(), [](auto* a, auto* b) { return a->count > b->count; });
        std::fprintf(stderr,
                     "allocation sites: %lld allocations over %lld frames (%.2f a frame), %zu stacks\n",
                     total, frames, double(total) / double(std::max(1LL, frames)), sites.size());
        for (size_t i = 0; i < sites.size() && int(i) < top; ++i) {
            std::fprintf(stderr, "--- %.3f a frame (%lld)\n",
                         double(sites[i]->count) / double(std::max(1LL, frames)), sites[i]->count);
            for (int f = 0; f < sites[i]->depth; ++f)
                std::fprintf(stderr, "    %s\n", Name(sites[i]->frames[f]).c_str());
        }
    }

private:
    struct Site {  // zeroed: the table is static
        uint64_t hash;
        long long count;
        int depth;
        void* frames[Depth];
    };
    static std::string Name(void* address) {
        Dl_info info{};
        if (!dladdr(address, &info)) return "?";
        if (info.dli_sname) {
            int status = 0;
            char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            std::string name = status == 0 && demangled ? demangled : info.dli_sname;
            std::free(demangled);
            return name;
        }
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "+0x%zx",
                      size_t(uintptr_t(address) - uintptr_t(info.dli_fbase)));
        return std::string(info.dli_fname ? info.dli_fname : "?") + buffer;
    }
    static inline Site table_[Slots];
    static inline std::mutex mutex_;
    static inline thread_local bool inside = false;
};
}  // namespace SandboxBench

// Counting every heap allocation of the program: new and delete are replaced as a pair on malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++SandboxBench::allocations;
    if (SandboxBench::AllocationSites::armed.load(std::memory_order_relaxed))
        SandboxBench::AllocationSites::Record();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace SandboxBench {

/// A match's arena on `node`, loaded as a run from the splash screen would load it (its persistent
/// managers first); the match controller then plays its start sequence over the next frames.
inline void LoadMatch(Engine::Runtime& rt, int node) {
    rt.scenes().LoadSceneNow(0);
    Application::Data::Progression::ProgressionDataManager::Instance()->SetNode(node);
    rt.scenes().LoadSceneNow(2);
}

/// Summoned enemies out of their pools and not yet back (under their marker, alive or dying).
inline int SummonedOnTheField(const Game::Unit::Enemy::EnemyManager* enemies) {
    int count = 0;
    if (!enemies) return 0;
    for (int slot = 1; slot <= Game::Unit::Enemy::EnemyManager::SlotsCount; ++slot)
        for (const auto& e : enemies->SpawnedEnemies(slot))
            if (e.Get() && e->gameObject()->activeInHierarchy()) ++count;
    return count;
}

/// Enemies of every kind on a grid, half of them walking, until the sandbox lists `count` spawns.
inline void AddEnemies(Sandbox::CombatSandbox& sandbox, int count) {
    const char* kinds[] = {"Slime", "Bat", "Mushroom", "Crab", "Crocodile"};
    auto& db = Engine::AssetDatabase::Current();
    for (int i = int(sandbox.SpawnCount()); i < count; ++i) {
        Sandbox::SandboxSpawn s;
        s.Data = db.Load<Application::Data::Unit::Enemy::EnemyData>(std::string("data/Enemies/") +
                                                                    kinds[i % 5] + ".json");
        s.Position = {-5 + float(i % 6) * 2, 0, -7 + float(i / 6) * 1.5f};
        s.WalkTo = s.Position + Engine::Vector3(0, 0, 3);
        s.Walks = i % 2 == 0;
        sandbox.AddSpawn(s);
    }
}

/// Keeps `count` hero arrows in flight: bouncy ones launched from the middle in every direction.
struct ArrowFeeder {
    int count = 200;
    Game::Unit::Projectile::HeroProjectileManager* manager = nullptr;  ///< the scene's, found on first use
    std::shared_ptr<const Application::Data::Unit::Hero::Projectile::HeroProjectileData> data;
    void TopUp() {
        if (!manager) {
            manager = Game::Unit::Projectile::HeroProjectileManager::Instance();
            data = Engine::AssetDatabase::Current()
                       .Load<Application::Data::Unit::Hero::Projectile::HeroProjectileData>(
                           "data/Heroes/HeroArrow.json");
        }
        while (int(manager->ActiveProjectiles().size()) < count) {
            auto* arrow =
                dynamic_cast<Game::Unit::Projectile::HeroProjectile*>(manager->ProjectileFromPool());
            if (!arrow) return;
            float a = Engine::Random::Range(0.0f, 360.0f) * Engine::Math::Deg2Rad;
            arrow->transform()->SetPosition(
                {Engine::Random::Range(-4.0f, 4.0f), 0.9f, Engine::Random::Range(-6.0f, 6.0f)});
            arrow->Initialize(0.25f, 12, {std::sin(a), 0, std::cos(a)}, nullptr, true, false, false, 0.2f,
                              data, 0, 0);
        }
    }
};

/// The sandbox's villain started and given everything (four kinds, each at its top level, every slot
/// full), summoning as in a match; `HeroesKillWhatCameIn` does what four heroes would do to the field.
struct FullVillain {
    Game::Unit::Enemy::EnemyManager* enemies = nullptr;
    int summons = 0;  ///< stock spent: every summon takes one enemy from its slot

    /// Call one frame after the sandbox scene loaded.
    void Start() {
        Engine::FindObjectOfType<Sandbox::VillainSandbox>()->StartVillain();
        Grow();
    }
    /// A villain already started (a match in play, or the sandbox's) given everything.
    void Grow() {
        using Game::Unit::Enemy::EnemyManager;
        enemies = EnemyManager::Instance();
        auto* tracker = Engine::FindObjectOfType<Game::Skill::VillainSkillTracker>();
        for (const auto& kind : enemies->AvailableVillainSkills())
            while (enemies->GetFirstFreeSlot() != 0 || enemies->GetSlotByType(kind->Type()) != 0) {
                if (tracker->SkillLevel(kind->Type()) >= kind->MaxStackAmount()) break;
                tracker->GainSkill(kind);
            }
        TopUp();
    }
    /// Every filled slot at its most enemies.
    void TopUp() {
        for (int slot = 1; slot <= Game::Unit::Enemy::EnemyManager::SlotsCount; ++slot)
            if (const auto& d = enemies->SlotData(slot))
                enemies->SetEnemyAmount(slot,
                                        d->Data()->MaxAmount()[size_t(enemies->GetSlotLevel(slot) - 1)]);
    }
    /// One frame, counting the summons it made.
    void Step(Engine::Runtime& rt) {
        constexpr int Slots = Game::Unit::Enemy::EnemyManager::SlotsCount;
        int before[Slots];
        for (int slot = 1; slot <= Slots; ++slot) before[slot - 1] = enemies->GetSlotAmount(slot);
        rt.Step(1.0 / 60.0);
        for (int slot = 1; slot <= Slots; ++slot)
            summons += std::max(0, before[slot - 1] - enemies->GetSlotAmount(slot));
    }
    void HeroesKillWhatCameIn() {
        for (int slot = 1; slot <= Game::Unit::Enemy::EnemyManager::SlotsCount; ++slot)
            for (const auto& e : enemies->SpawnedEnemies(slot))
                if (e.Get() && e->IsAlive())
                    e->health()->Damage(1e6f, e->transform()->position(), false, true, 1, 0, false);
    }
    int OnTheField() const { return SummonedOnTheField(enemies); }
};

/// The sandbox at its peak, seeded: four heroes, `enemies` of the test bed walking and firing, `arrows`
/// hero arrows kept in flight, the villain at full stock summoning, and every 4 s the heroes' work on
/// what came in. Load it in a fresh runtime; `Step` runs one 1/60 s frame.
struct PeakSandbox {
    static constexpr int KillInterval = 240;  ///< frames between two passes of the heroes
    FullVillain villain;
    ArrowFeeder arrows;
    int frame = 0;
    int summonedPeak = 0;  ///< most summoned enemies on the field before a pass

    explicit PeakSandbox(Engine::Runtime& rt, int enemies = 60, int arrowCount = 200) {
        rt.scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
        AddEnemies(*Engine::FindObjectOfType<Sandbox::CombatSandbox>(), enemies);
        rt.StepFrames(1);
        villain.Start();
        arrows.count = arrowCount;
    }
    /// Arrows topped up before the frame (outside it); `frameOnly` runs between them and the frame's end.
    template <class F>
    void Step(Engine::Runtime& rt, F&& frameOnly) {
        arrows.TopUp();
        frameOnly([&] { villain.Step(rt); });
        if (++frame % KillInterval == 0) {
            summonedPeak = std::max(summonedPeak, villain.OnTheField());
            villain.HeroesKillWhatCameIn();
        }
    }
    void Step(Engine::Runtime& rt) {
        Step(rt, [](auto&& run) { run(); });
    }
};

}  // namespace SandboxBench
