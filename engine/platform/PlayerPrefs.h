#pragma once
#include <string>
#include <string_view>

namespace Engine {

class PreferencesStore;

/// The game's door to the preferences store of the running engine (PreferencesStore). A missing key,
/// or one holding another kind of value (with a warning naming the key), reads as the default: 0, 0.0f
/// or "". Every set is committed before it returns; one that stores the value already there writes nothing.
class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// The stored string into `value` (its room reused; emptied when missing or of another kind), still
    /// read from the store: for values read often, with no string built for the key or the value.
    static bool ReadString(std::string_view key, std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Nothing is pending (writes are committed at once); folds the log into the database file.
    static void Save();

    /// While one lives, the store's writes are held and committed together when it ends, so that a
    /// crash cannot keep half of a change that spans several keys (gold spent, the piece not upgraded).
    ///
    /// A write that fails inside it drops the whole batch (PreferencesStore::EndBatch).
    ///
    ///     { PlayerPrefs::Batch batch; currency.RemoveGold(cost); piece.Upgrade(); store.Save(); }
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        /// Ends the batch now: false when none of its writes landed (a full disk; logged), so that
        /// what the caller changed in memory can be put back.
        bool Commit();

    private:
        PreferencesStore* store_;
        bool ended_ = false;
    };
};

}  // namespace Engine
