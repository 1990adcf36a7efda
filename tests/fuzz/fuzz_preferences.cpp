// Saved preference values: the input fills the game's keys with values of any kind, then the game
// starts on that save as a player starts it (the first scene's managers, then the main menu). A start
// never fails on a saved value: it repairs what it cannot use, with a warning, and logs no error.
#include <fuzzer/FuzzedDataProvider.h>

#include <iterator>

#include "Fuzz.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"

namespace {
const char* const Keys[] = {"Gold",
                            "HelmMaterials",
                            "ArmorMaterials",
                            "BootsMaterials",
                            "CapeMaterials",
                            "LocketMaterials",
                            "RingMaterials",
                            "Equipment",
                            "EquipmentBackup",
                            "NumberOfEquipmentUpgrades",
                            "NumberOfTalentUpgrades",
                            "StrengthTalentLevel",
                            "PowerTalentLevel",
                            "ArmorTalentLevel",
                            "AgileTalentLevel",
                            "InspireTalentLevel",
                            "GloryTalentLevel",
                            "MagnetTalentLevel",
                            "LightTalentLevel",
                            "BootsTalentLevel",
                            "Node",
                            "NodeAttempts",
                            "NodeAttempts0",
                            "NodeAttempts1",
                            "TutorialCleared",
                            "Energy",
                            "EnergyLastCheck",
                            "SoundsOn",
                            "MusicOn",
                            "PlayerName"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // No shared runtime: each input is its own start.
    AqFuzz::Prepare();
    AqFuzz::ResetSaves();
    FuzzedDataProvider in(data, size);
    Engine::RuntimeOptions o;
    o.headless = true;
    o.contentRoot = AqFuzz::ContentRoot();
    o.saveDir = AqFuzz::SaveDir();
    o.seed = 1;
    {
        Engine::Runtime writer(o);
        while (in.remaining_bytes() > 0) {
            const std::string key = in.PickValueInArray(Keys);
            switch (in.ConsumeIntegralInRange(0, 2)) {
                case 0:
                    Engine::PlayerPrefs::SetInt(key, in.ConsumeIntegral<int>());
                    break;
                case 1:
                    Engine::PlayerPrefs::SetFloat(key, in.ConsumeFloatingPoint<float>());
                    break;
                default:
                    Engine::PlayerPrefs::SetString(key, in.ConsumeRandomLengthString(256));
                    break;
            }
        }
        Engine::PlayerPrefs::Save();
    }
    AqFuzz::ExpectNoErrorLogged([&] {
        Engine::Runtime game(o);
        game.scenes().LoadSceneNow(0);
        game.StepFrames(1);
        game.scenes().LoadSceneNow(1, Engine::LoadSceneMode::Single);
        game.StepFrames(2);
    });
    return 0;
}
