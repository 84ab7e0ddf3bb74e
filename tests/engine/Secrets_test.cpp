#include "engine/Secrets.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/Trace.h"
#include "support/Scoped.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#if __has_include(<gio/gio.h>)
#include "support/FakeSecretService.h"
#endif

namespace {

using testsupport::ScopedEnv;
using testsupport::TempFolder;

bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// Exercises a store: what is set comes back, overwrites win, removal forgets; and no trace
// line ever holds a value.
void CheckWorkingStore(engine::SecretStore& store) {
  const std::string key = "blast.test.token", value = "s3cr3t-Ж-value", other = "second-s3cr3t";
  testsupport::ScopedTraceCapture capture;
  store.Remove(key);
  EXPECT_EQ(store.Get(key), std::nullopt);
  EXPECT_TRUE(store.Set(key, value));
  EXPECT_EQ(store.Get(key), value);
  EXPECT_TRUE(store.Set(key, other));
  EXPECT_EQ(store.Get(key), other);
  store.Remove(key);
  EXPECT_EQ(store.Get(key), std::nullopt);
  store.Remove(key);  // nothing there: harmless
  auto lines = engine::TakeTraceLines();
  EXPECT_FALSE(HasLine(lines, value));
  EXPECT_FALSE(HasLine(lines, other));
}

TEST(MemorySecretStore, KeepsValuesByKeyInMemoryOnly) {
  engine::MemorySecretStore store;
  CheckWorkingStore(store);
  EXPECT_FALSE(store.Persistent());
  EXPECT_TRUE(store.Set("a", ""));
  EXPECT_EQ(store.Get("a"), "");  // an empty value is still a value
  EXPECT_TRUE(store.Set("b", "2"));
  store.Remove("a");
  EXPECT_EQ(store.Get("a"), std::nullopt);
  EXPECT_EQ(store.Get("b"), "2");
}

// In CI there is no keyring, so this is memory; on a desktop it is the keyring.
TEST(CreateSecretStore, GivesAWorkingStore) {
  auto store = engine::CreateSecretStore();
  ASSERT_NE(store, nullptr);
  CheckWorkingStore(*store);
}

struct NoKeyringCase {
  const char* what;
  std::optional<std::string> busAddress;
  friend void PrintTo(const NoKeyringCase& c, std::ostream* os) { *os << c.what; }
};

class CreateSecretStoreWithoutKeyring : public ::testing::TestWithParam<NoKeyringCase> {};

TEST_P(CreateSecretStoreWithoutKeyring, FallsBackToMemory) {
  TempFolder runtime;  // no "bus" socket in it
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", GetParam().busAddress);
  ScopedEnv run("XDG_RUNTIME_DIR", runtime.Path());
  testsupport::ScopedTraceCapture capture;
  auto store = engine::CreateSecretStore();
  auto lines = engine::TakeTraceLines();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->Persistent());
  EXPECT_TRUE(HasLine(lines, "[SECRETS IN MEMORY]"));
  CheckWorkingStore(*store);
}

INSTANTIATE_TEST_SUITE_P(Cases, CreateSecretStoreWithoutKeyring,
                         ::testing::Values(NoKeyringCase{"NoSessionBus", std::nullopt},
                                           NoKeyringCase{"BusAddressLeadsNowhere",
                                                         "unix:path=/nonexistent/blast/bus"}),
                         [](const auto& info) { return std::string(info.param.what); });

#if __has_include(<gio/gio.h>)
// One private session bus and one service on it (GLib and libsecret keep the first ones they
// meet for the process): first nothing on the bus (a desktop-less machine), then a Secret
// Service that takes the question and never answers, which must not hold the game up, then
// the same service answering, whose store keeps values across store objects.
TEST(CreateSecretStore, UsesTheKeyringOnlyWhenASecretServiceAnswers) {
  if (!testsupport::PrivateBus::Available()) GTEST_SKIP() << "no dbus-daemon here";
  TempFolder dir;
  testsupport::PrivateBus bus(dir.Path());
  ASSERT_TRUE(bus.Up());
  ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.Address());
  auto create = [](std::vector<std::string>& lines) {
    testsupport::ScopedTraceCapture capture;
    auto store = engine::CreateSecretStore();
    lines = engine::TakeTraceLines();
    return store;
  };
  std::vector<std::string> lines;

  auto memory = create(lines);
  ASSERT_NE(memory, nullptr);
  EXPECT_FALSE(memory->Persistent());
  EXPECT_TRUE(HasLine(lines, "[SECRETS IN MEMORY]"));

  testsupport::FakeSecretService service(bus.Address());
  ASSERT_TRUE(service.Running());
  service.SetStuck(true);
  auto fallback = create(lines);
  ASSERT_NE(fallback, nullptr);
  EXPECT_FALSE(fallback->Persistent());
  EXPECT_TRUE(HasLine(lines, "[SECRETS IN MEMORY]"));

  service.SetStuck(false);
  auto keyring = create(lines);
  ASSERT_NE(keyring, nullptr);
  EXPECT_TRUE(keyring->Persistent());
  EXPECT_TRUE(HasLine(lines, "[SECRETS IN KEYRING]"));
  CheckWorkingStore(*keyring);

  EXPECT_TRUE(keyring->Set("gtoken", "token-one"));
  EXPECT_TRUE(keyring->Set("grtoken", "token-two"));
  EXPECT_EQ(service.ItemsHolding("token-one"), 1);
  keyring.reset();
  auto again = engine::CreateSecretStore();
  EXPECT_EQ(again->Get("gtoken"), "token-one");
  EXPECT_EQ(again->Get("grtoken"), "token-two");
  again->Remove("gtoken");
  EXPECT_EQ(again->Get("gtoken"), std::nullopt);
  EXPECT_EQ(again->Get("grtoken"), "token-two");
  EXPECT_EQ(service.ItemsHolding("token-one"), 0);
}
#endif

}  // namespace
