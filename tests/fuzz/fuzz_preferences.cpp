// Saved preference values: the input fills the game's keys with values of any kind, then the game
// starts on that save as a player starts it (the first scene's managers, then the main menu). A start
// never fails on a saved value: it repairs what it cannot use, with a warning, and logs no error.
#include <algorithm>
#include <cstring>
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

// The input read as a list of values: a key byte, a kind byte, then four bytes of number or a length
// byte and that many characters.
struct Bytes {
    const uint8_t* at;
    size_t left;
    uint8_t Byte() { return left ? (--left, *at++) : 0; }
    template <class T>
    T Number() {
        uint8_t raw[sizeof(T)] = {};
        for (auto& b : raw) b = Byte();
        T value;
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }
    std::string Text() {
        size_t n = std::min<size_t>(Byte(), left);
        std::string s(reinterpret_cast<const char*>(at), n);
        at += n, left -= n;
        return s;
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // No shared runtime: each input is its own start.
    AqFuzz::Prepare();
    AqFuzz::ResetSaves();
    Bytes in{data, size};
    Engine::RuntimeOptions o;
    o.headless = true;
    o.contentRoot = AqFuzz::ContentRoot();
    o.saveDir = AqFuzz::SaveDir();
    o.seed = 1;
    {
        Engine::Runtime writer(o);
        while (in.left > 0) {
            const std::string key = Keys[in.Byte() % std::size(Keys)];
            switch (in.Byte() % 3) {
                case 0:
                    Engine::PlayerPrefs::SetInt(key, in.Number<int>());
                    break;
                case 1:
                    Engine::PlayerPrefs::SetFloat(key, in.Number<float>());
                    break;
                default:
                    Engine::PlayerPrefs::SetString(key, in.Text());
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
