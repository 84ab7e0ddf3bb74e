// The secret store: the desktop keyring through libsecret when a Secret Service answers on the
// session bus, else memory only. Values are never traced and never written to a file here.
#include "engine/Secrets.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/Trace.h"

#ifdef BLAST_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

namespace engine {

#ifdef BLAST_HAVE_LIBSECRET
namespace {

constexpr int kProbeMs = 2000;  // the first lookup: a keyring that is there answers at once
constexpr int kCallMs = 10000;  // later calls may wait on an unlock prompt

// The game has no GLib main loop, so each call runs on a private context, iterated here until
// the answer comes or the time is up. The call is cancelled then; should its callback come
// later still, it frees what it was handed.
class GlibCall {
 public:
  using Begin = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

  // The finished call's result (a reference the caller drops), or null when the time ran out.
  static GAsyncResult* Run(GMainContext* context, int ms, const Begin& begin) {
    auto* call = new State;
    GCancellable* cancel = g_cancellable_new();
    g_main_context_push_thread_default(context);
    begin(cancel, &OnDone, call);
    gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(ms) * 1000;
    gint64 giveUp = deadline + 1000 * 1000;
    while (!call->done && g_get_monotonic_time() < giveUp) {
      if (g_get_monotonic_time() >= deadline) g_cancellable_cancel(cancel);
      if (!g_main_context_iteration(context, FALSE)) g_usleep(1000);
    }
    g_main_context_pop_thread_default(context);
    g_object_unref(cancel);
    if (!call->done) {
      call->abandoned = true;
      return nullptr;
    }
    GAsyncResult* result = call->result;
    delete call;
    return result;
  }

 private:
  struct State {
    bool done = false, abandoned = false;
    GAsyncResult* result = nullptr;
  };
  static void OnDone(GObject*, GAsyncResult* result, gpointer user) {
    auto* call = static_cast<State*>(user);
    if (call->abandoned) {
      delete call;
      return;
    }
    call->result = G_ASYNC_RESULT(g_object_ref(result));
    call->done = true;
  }
};

std::string TakeError(GError* error, const char* otherwise) {
  std::string text = error && error->message ? error->message : otherwise;
  if (error) g_error_free(error);
  return text;
}

class KeyringSecretStore : public SecretStore {
 public:
  KeyringSecretStore(GMainContext* context, SecretSchema* schema) : context_(context), schema_(schema) {}
  ~KeyringSecretStore() override {
    secret_schema_unref(schema_);
    g_main_context_unref(context_);
  }

  // Empty when the keyring does not answer; `failure` then says why.
  std::optional<std::string> Lookup(const std::string& key, int ms, std::string* failure) {
    GAsyncResult* result =
        GlibCall::Run(context_, ms, [&](GCancellable* c, GAsyncReadyCallback cb, gpointer u) {
          secret_password_lookup(schema_, c, cb, u, "key", key.c_str(), nullptr);
        });
    if (!result) {
      if (failure) *failure = "no answer in time";
      return std::nullopt;
    }
    GError* error = nullptr;
    gchar* value = secret_password_lookup_finish(result, &error);
    g_object_unref(result);
    if (error) {
      if (failure) *failure = TakeError(error, "lookup failed");
      return std::nullopt;
    }
    if (failure) failure->clear();
    if (!value) return std::nullopt;
    std::string out = value;
    secret_password_free(value);  // wipes the copy libsecret made
    return out;
  }

  std::optional<std::string> Get(const std::string& key) override {
    std::string failure;
    auto value = Lookup(key, kCallMs, &failure);
    if (!failure.empty()) Trace("[KEYRING] cannot read " + key + ": " + failure);
    return value;
  }

  bool Set(const std::string& key, const std::string& value) override {
    std::string label = "Blastmire sign-in (" + key + ")";
    GAsyncResult* result =
        GlibCall::Run(context_, kCallMs, [&](GCancellable* c, GAsyncReadyCallback cb, gpointer u) {
          secret_password_store(schema_, SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), c, cb, u,
                                "key", key.c_str(), nullptr);
        });
    if (!result) {
      Trace("[KEYRING] cannot store " + key + ": no answer in time");
      return false;
    }
    GError* error = nullptr;
    bool ok = secret_password_store_finish(result, &error);
    g_object_unref(result);
    if (!ok) Trace("[KEYRING] cannot store " + key + ": " + TakeError(error, "store failed"));
    return ok;
  }

  void Remove(const std::string& key) override {
    GAsyncResult* result =
        GlibCall::Run(context_, kCallMs, [&](GCancellable* c, GAsyncReadyCallback cb, gpointer u) {
          secret_password_clear(schema_, c, cb, u, "key", key.c_str(), nullptr);
        });
    if (!result) {
      Trace("[KEYRING] cannot remove " + key + ": no answer in time");
      return;
    }
    GError* error = nullptr;
    secret_password_clear_finish(result, &error);  // false without an error: there was nothing
    g_object_unref(result);
    if (error) Trace("[KEYRING] cannot remove " + key + ": " + TakeError(error, "remove failed"));
  }

  bool Persistent() const override { return true; }

 private:
  GMainContext* context_;
  SecretSchema* schema_;
};

// A session bus we can reach without starting one: GLib would otherwise try to launch a bus.
bool SessionBusNamed() {
  if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return true;
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return run && *run && std::filesystem::is_socket(std::string(run) + "/bus", ec);
}

std::unique_ptr<SecretStore> OpenKeyring(std::string& why) {
  if (!SessionBusNamed()) {
    why = "no session bus";
    return nullptr;
  }
  GMainContext* context = g_main_context_new();
  GAsyncResult* result = GlibCall::Run(
      context, kProbeMs,
      [](GCancellable* c, GAsyncReadyCallback cb, gpointer u) { g_bus_get(G_BUS_TYPE_SESSION, c, cb, u); });
  GError* error = nullptr;
  GDBusConnection* bus = result ? g_bus_get_finish(result, &error) : nullptr;
  if (result) g_object_unref(result);
  if (!bus) {
    why = result ? TakeError(error, "session bus unreachable") : "session bus does not answer";
    g_main_context_unref(context);
    return nullptr;
  }
  // A bus that goes away must not take the game with it (GLib's default for the shared bus).
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  g_object_unref(bus);

  SecretSchema* schema = secret_schema_new("org.blastmire.Token", SECRET_SCHEMA_NONE, "key",
                                           SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
  auto store = std::make_unique<KeyringSecretStore>(context, schema);
  std::string failure;
  store->Lookup("probe", kProbeMs, &failure);
  if (!failure.empty()) {
    why = failure;
    return nullptr;
  }
  return store;
}

}  // namespace
#endif

std::unique_ptr<SecretStore> CreateSecretStore() {
  std::string why = "built without a keyring";
#ifdef BLAST_HAVE_LIBSECRET
  if (auto keyring = OpenKeyring(why)) {
    Trace("[SECRETS IN KEYRING]");
    return keyring;
  }
#endif
  Trace("[SECRETS IN MEMORY] " + why + "; sign-in lasts until the game closes");
  return std::make_unique<MemorySecretStore>();
}

}  // namespace engine
