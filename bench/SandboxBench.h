#pragma once
// Shared by the benchmarks of the combat sandbox: a heap-allocation counter (include this header from
// exactly one source of a benchmark program, since it replaces the global new and delete) and the extra
// enemies that fill the sandbox up to a count.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "BenchOptions.h"
#include "Sandbox/CombatSandbox.h"
#include "engine/core/Runtime.h"
#include "engine/serialize/AssetDatabase.h"

namespace SandboxBench {
inline std::atomic<long long> allocations{0};
}  // namespace SandboxBench

// Counting every heap allocation of the program: new and delete are replaced as a pair on malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++SandboxBench::allocations;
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

}  // namespace SandboxBench
