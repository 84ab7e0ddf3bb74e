#pragma once
// Protected storage for sign-in tokens: the desktop keyring when a Secret Service runs,
// otherwise memory only. Never plain text on disk.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
  virtual bool Persistent() const = 0;
};

class MemorySecretStore : public SecretStore {
 public:
  std::optional<std::string> Get(const std::string& key) override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  bool Set(const std::string& key, const std::string& value) override {
    values_[key] = value;
    return true;
  }
  void Remove(const std::string& key) override { values_.erase(key); }
  bool Persistent() const override { return false; }

 private:
  std::map<std::string, std::string> values_;
};

// The keyring when one answers, else a MemorySecretStore.
std::unique_ptr<SecretStore> CreateSecretStore();

}  // namespace engine
