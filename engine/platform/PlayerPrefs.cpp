/*
 * Forwards each static call to the store that PreferencesStore::Current() returns. The store is
 * looked up anew each time, so a call made without a running engine throws std::logic_error. Batch
 * differs: it keeps the store's address from construction until it ends, so it must not outlive
 * that store.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/PreferencesStore.h"

namespace Engine {

void PlayerPrefs::SetInt(const std::string& key, int value) {
    PreferencesStore::Current().SetInt(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return PreferencesStore::Current().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    PreferencesStore::Current().SetFloat(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return PreferencesStore::Current().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    PreferencesStore::Current().SetString(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return PreferencesStore::Current().GetString(key, defaultValue);
}
bool PlayerPrefs::ReadString(std::string_view key, std::string& value) {
    return PreferencesStore::Current().ReadString(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return PreferencesStore::Current().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    PreferencesStore::Current().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    PreferencesStore::Current().DeleteAll();
}
void PlayerPrefs::Save() {
    PreferencesStore::Current().Save();
}
PlayerPrefs::Batch::Batch() : store_(&PreferencesStore::Current()) {
    store_->BeginBatch();
}
PlayerPrefs::Batch::~Batch() {
    // Skipped after Commit: ending the same batch twice would also close a batch that encloses it.
    if (!ended_) store_->EndBatch();
}
bool PlayerPrefs::Batch::Commit() {
    if (ended_) return true;
    // Set before EndBatch runs, so the destructor does not end the batch again after a commit that
    // failed. Only the first call reports the outcome.
    ended_ = true;
    return store_->EndBatch();
}

}  // namespace Engine
