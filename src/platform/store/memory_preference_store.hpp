#pragma once
// A preference store held in memory only: for tests, and for runs whose data folder cannot
// be written.

#include <map>
#include <string>
#include <variant>

#include "platform/store/preference_store.hpp"

namespace aq {

class MemoryPreferenceStore : public PreferenceStore {
  public:
    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;

    // Removes the key; true when it was there.
    bool Erase(std::string_view key);
    void Clear() { values_.clear(); }
    std::size_t size() const { return values_.size(); }

    // Sets every value held here in `target`.
    void CopyTo(PreferenceStore& target) const;

    using Value = std::variant<std::int32_t, std::string>;
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

  private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace aq
