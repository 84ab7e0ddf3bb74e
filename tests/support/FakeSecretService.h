/*
 * Runs a D-Bus daemon as a child process and answers Secret Service calls on it from a worker
 * thread, so client code can be tested without the user's own keyring. The bus comes first: its
 * Address is what the service connects to, and it should outlive the service. Client calls arrive
 * in the worker's GLib loop and pass through OnCall to Handle, which works on the item map under a
 * mutex, while the test thread looks into the same map through ItemsHolding. Available tells
 * beforehand whether a daemon can be started; Up and Running tell afterwards whether each half
 * came up.
 */
#pragma once
// A private session bus (dbus-daemon on a socket in a folder of ours) and a small in-process
// Secret Service on it: one collection, plain sessions, items found by attributes. Enough
// for a libsecret client to store, look up and clear passwords, and nothing more.
#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so the daemon inherits
// our environment.
extern char** environ;

namespace testsupport {

class PrivateBus {
 public:
  static constexpr const char* kDaemon = "/usr/bin/dbus-daemon";
  static bool Available() { return ::access(kDaemon, X_OK) == 0; }

  // The folder must exist, as writing the configuration does not create it. It also has to be
  // short: Linux allows a Unix socket path only about 108 bytes.
  explicit PrivateBus(const std::string& folder) : socket_(folder + "/bus") {
    std::string conf = folder + "/bus.conf";
    // The stream is a temporary that closes at the end of this statement, so the configuration is
    // completely written before the daemon starts and reads it.
    std::ofstream(conf)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path="
        << socket_
        << "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    // A named string, because argv needs a writable char pointer that stays valid through the
    // spawn call.
    std::string config = "--config-file=" + conf;
    // With --nofork the daemon stays our direct child, so pid_ is the process to signal and wait
    // for.
    char* argv[] = {const_cast<char*>(kDaemon), config.data(), const_cast<char*>("--nofork"), nullptr};
    posix_spawn_file_actions_t quiet;  // it complains about fd limits it may not raise
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    // pid_ stays 0 after a failed start, and that makes the wait below, Up and the destructor do
    // nothing.
    if (::posix_spawn(&pid_, kDaemon, &quiet, nullptr, argv, environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&quiet);
    // The spawn returns before the daemon listens. This polls for the socket at 1 ms intervals, up
    // to 5000 times, and the caller checks Up for the outcome.
    for (int i = 0; pid_ && i < 5000 && !Up(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PrivateBus() {
    // Waiting after the signal reaps the child and makes sure it has ended before the caller
    // removes the folder.
    if (!pid_) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  bool Up() const { return pid_ && std::filesystem::exists(socket_); }
  std::string Address() const { return "unix:path=" + socket_; }

 private:
  std::string socket_;
  pid_t pid_ = 0;
};

class FakeSecretService {
 public:
  explicit FakeSecretService(const std::string& busAddress) {
    // A context of its own lets the worker answer while the test thread is blocked in a
    // synchronous client call.
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    // The address is captured by value, because the thread may read it after the constructor's
    // argument is gone.
    thread_ = std::thread([this, busAddress] { Run(busAddress); });
    // ready_ is also set when the connection fails, so the wait then ends early and Running
    // returns false.
    for (int i = 0; i < 5000 && !ready_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeSecretService() {
    // The thread uses the loop and the context, so it has to end before they are released.
    Stop();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }
  // Leaves the bus (and gives up the name).
  void Stop() {
    // Makes a second call harmless, such as the destructor's after an explicit Stop.
    if (!thread_.joinable()) return;
    g_main_loop_quit(loop_);
    thread_.join();
  }
  bool Running() const { return ready_ && owned_; }
  // A stuck service takes every search and never answers it.
  void SetStuck(bool stuck) { stuck_ = stuck; }
  // How many items hold this secret (read after the client's calls returned).
  int ItemsHolding(const std::string& secret) const {
    // The worker may be changing the map in Handle at the same time.
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& [path, item] : items_) n += item.secret == secret;
    return n;
  }

 private:
  static constexpr const char* kRoot = "/org/freedesktop/secrets";
  static constexpr const char* kCollection = "/org/freedesktop/secrets/collection/login";
  // GDBus checks incoming calls against this description and refuses unknown methods and wrong
  // argument types itself. Handle can therefore unpack arguments without checking them, and a new
  // method has to be added both here and there.
  static constexpr const char* kXml = R"xml(<node>
  <interface name="org.freedesktop.Secret.Service">
    <method name="OpenSession"><arg direction="in" type="s"/><arg direction="in" type="v"/>
      <arg direction="out" type="v"/><arg direction="out" type="o"/></method>
    <method name="SearchItems"><arg direction="in" type="a{ss}"/>
      <arg direction="out" type="ao"/><arg direction="out" type="ao"/></method>
    <method name="GetSecrets"><arg direction="in" type="ao"/><arg direction="in" type="o"/>
      <arg direction="out" type="a{o(oayays)}"/></method>
    <method name="ReadAlias"><arg direction="in" type="s"/><arg direction="out" type="o"/></method>
    <method name="Unlock"><arg direction="in" type="ao"/>
      <arg direction="out" type="ao"/><arg direction="out" type="o"/></method>
    <property name="Collections" type="ao" access="read"/>
  </interface>
  <interface name="org.freedesktop.Secret.Collection">
    <method name="CreateItem"><arg direction="in" type="a{sv}"/><arg direction="in" type="(oayays)"/>
      <arg direction="in" type="b"/><arg direction="out" type="o"/><arg direction="out" type="o"/></method>
    <property name="Label" type="s" access="read"/>
    <property name="Locked" type="b" access="read"/>
  </interface>
  <interface name="org.freedesktop.Secret.Item">
    <method name="Delete"><arg direction="out" type="o"/></method>
    <property name="Locked" type="b" access="read"/>
  </interface>
  <interface name="org.freedesktop.Secret.Session">
    <method name="Close"/>
  </interface>
</node>)xml";

  // The registration is the GDBus id of the item's own object on the bus, needed to take that
  // object off again.
  struct Item {
    std::map<std::string, std::string> attributes;
    std::string secret;
    guint registration = 0;
  };

  void Run(const std::string& address) {
    // GDBus delivers calls in the context that is the thread's default when an object is
    // registered, so this has to precede the connection and Register.
    g_main_context_push_thread_default(context_);
    node_ = g_dbus_node_info_new_for_xml(kXml, nullptr);
    connection_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (connection_) {
      Register(kRoot, "org.freedesktop.Secret.Service");
      Register(kCollection, "org.freedesktop.Secret.Collection");
      // The alias path serves the same collection: Handle uses the path only for Delete, so an
      // item created through either path lands in the same map.
      Register("/org/freedesktop/secrets/aliases/default", "org.freedesktop.Secret.Collection");
      Register("/org/freedesktop/secrets/session/1", "org.freedesktop.Secret.Session");
      // The name is claimed only after the objects are registered, so a client that sees the name
      // also finds them.
      GVariant* reply = g_dbus_connection_call_sync(
          connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
          g_variant_new("(su)", "org.freedesktop.secrets", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
          2000, nullptr, nullptr);
      if (reply) {
        guint32 result = 0;
        g_variant_get(reply, "(u)", &result);
        owned_ = result == 1;  // primary owner
        g_variant_unref(reply);
      }
    }
    // Set after owned_, so once the constructor stops waiting, Running already has its final
    // answer.
    ready_ = true;
    if (connection_) g_main_loop_run(loop_);
    // Calls held back while stuck get an error now, so their clients do not wait on. The reply
    // uses up the reference the handler was given, and the unref drops the extra one taken in
    // Handle.
    for (auto* call : unanswered_) {
      g_dbus_method_invocation_return_dbus_error(call, "org.freedesktop.DBus.Error.Failed", "gone");
      g_object_unref(call);
    }
    // Without a connection nothing was registered, so both loops are empty and never use the null
    // pointer.
    for (guint id : registrations_) g_dbus_connection_unregister_object(connection_, id);
    for (auto& [path, item] : items_) g_dbus_connection_unregister_object(connection_, item.registration);
    if (connection_) {
      // The bus takes the name away when its owner disconnects.
      g_dbus_connection_close_sync(connection_, nullptr, nullptr);
      g_object_unref(connection_);
    }
    g_dbus_node_info_unref(node_);
    g_main_context_pop_thread_default(context_);
  }

  guint Register(const std::string& path, const char* interface) {
    // The empty third entry is the property setter, as all properties in the description are
    // read-only.
    static const GDBusInterfaceVTable vtable = {&OnCall, &OnGetProperty, nullptr, {}};
    guint id = g_dbus_connection_register_object(connection_, path.c_str(),
                                                 g_dbus_node_info_lookup_interface(node_, interface), &vtable,
                                                 this, nullptr, nullptr);
    // Item ids are kept in their Item instead, because Delete can remove them early. The final
    // slash matters: ".../collection/login" itself is listed here, ".../collection/login/i1" is
    // not.
    if (path.find("/collection/login/") == std::string::npos) registrations_.push_back(id);
    return id;
  }

  // Answers from constants and touches no shared state, so it takes no lock.
  static GVariant* OnGetProperty(GDBusConnection*, const char*, const char*, const char*,
                                 const char* property, GError**, gpointer) {
    if (std::string(property) == "Collections") {
      const char* paths[] = {kCollection, nullptr};
      return g_variant_new_objv(paths, -1);
    }
    if (std::string(property) == "Label") return g_variant_new_string("Login");
    return g_variant_new_boolean(FALSE);  // Locked
  }

  static void OnCall(GDBusConnection*, const char*, const char* path, const char*, const char* method,
                     GVariant* args, GDBusMethodInvocation* call, gpointer user) {
    // The user pointer is the "this" that Register passed along.
    static_cast<FakeSecretService*>(user)->Handle(path, method, args, call);
  }

  // Chooses by method name alone, which works because no two interfaces in the description share
  // one. Each call must get exactly one reply; only a stuck search is left open until Run ends.
  // The lock is held throughout and is not recursive, so CreateItem must not take it again.
  void Handle(const std::string& path, const std::string& method, GVariant* args,
              GDBusMethodInvocation* call) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (method == "OpenSession") {
      const char* algorithm = nullptr;
      GVariant* input = nullptr;
      // "&s" borrows the string from args, while "v" returns a reference that has to be released.
      g_variant_get(args, "(&sv)", &algorithm, &input);
      g_variant_unref(input);
      // libsecret first offers an encrypted session and falls back to "plain" when it receives
      // NotSupported, so this error is part of a normal start.
      if (std::string(algorithm) != "plain")
        return g_dbus_method_invocation_return_dbus_error(call, "org.freedesktop.DBus.Error.NotSupported",
                                                          "plain only");
      return g_dbus_method_invocation_return_value(
          call, g_variant_new("(vo)", g_variant_new_string(""), "/org/freedesktop/secrets/session/1"));
    }
    // Has to stand before the ordinary search, which tests the same name. The extra reference
    // keeps the call alive until Run answers it.
    if (method == "SearchItems" && stuck_) {
      unanswered_.push_back(G_DBUS_METHOD_INVOCATION(g_object_ref(call)));
      return;
    }
    if (method == "SearchItems") {
      GVariantIter* iter = nullptr;
      g_variant_get(args, "(a{ss})", &iter);
      std::map<std::string, std::string> wanted;
      const char *k, *v;
      while (g_variant_iter_next(iter, "{&s&s}", &k, &v)) wanted[k] = v;
      g_variant_iter_free(iter);
      GVariantBuilder found;
      g_variant_builder_init(&found, G_VARIANT_TYPE("ao"));
      for (const auto& [itemPath, item] : items_) {
        // An item matches when it has all the wanted pairs; further attributes do not matter. A
        // search for {user=a} finds {user=a, host=b}, and an empty search finds every item.
        bool match = true;
        for (const auto& [name, value] : wanted) {
          auto it = item.attributes.find(name);
          match = match && it != item.attributes.end() && it->second == value;
        }
        if (match) g_variant_builder_add(&found, "o", itemPath.c_str());
      }
      // The two lists are unlocked and locked items. Nothing here is ever locked, so the second is
      // empty.
      return g_dbus_method_invocation_return_value(call, g_variant_new("(aoao)", &found, nullptr));
    }
    if (method == "GetSecrets") {
      GVariantIter* iter = nullptr;
      const char* session = nullptr;
      g_variant_get(args, "(ao&o)", &iter, &session);
      GVariantBuilder out;
      g_variant_builder_init(&out, G_VARIANT_TYPE("a{o(oayays)}"));
      const char* itemPath;
      while (g_variant_iter_next(iter, "&o", &itemPath)) {
        auto it = items_.find(itemPath);
        // An unknown path is left out of the answer and does not fail the whole call.
        if (it == items_.end()) continue;
        // "@" takes ready-made variants. The builder takes over the floating ones that Bytes
        // returns, so they need no unref.
        g_variant_builder_add(&out, "{o(o@ay@ays)}", itemPath, session, Bytes(""), Bytes(it->second.secret),
                              "text/plain");
      }
      g_variant_iter_free(iter);
      return g_dbus_method_invocation_return_value(call, g_variant_new("(a{o(oayays)})", &out));
    }
    // Whatever alias is asked for, the answer is the one collection.
    if (method == "ReadAlias")
      return g_dbus_method_invocation_return_value(call, g_variant_new("(o)", kCollection));
    if (method == "Unlock") {
      GVariantIter* iter = nullptr;
      g_variant_get(args, "(ao)", &iter);
      GVariantBuilder out;
      g_variant_builder_init(&out, G_VARIANT_TYPE("ao"));
      const char* p;
      while (g_variant_iter_next(iter, "&o", &p)) g_variant_builder_add(&out, "o", p);
      g_variant_iter_free(iter);
      // All requested paths come back as unlocked, and "/" says that no prompt is needed.
      return g_dbus_method_invocation_return_value(call, g_variant_new("(aoo)", &out, "/"));
    }
    if (method == "CreateItem") return CreateItem(args, call);
    if (method == "Delete") {
      auto it = items_.find(path);
      if (it != items_.end()) {
        // The id is stored in the map entry, so the object is unregistered before the entry is
        // erased.
        g_dbus_connection_unregister_object(connection_, it->second.registration);
        items_.erase(it);
      }
      return g_dbus_method_invocation_return_value(call, g_variant_new("(o)", "/"));
    }
    if (method == "Close") return g_dbus_method_invocation_return_value(call, nullptr);
    g_dbus_method_invocation_return_dbus_error(call, "org.freedesktop.DBus.Error.UnknownMethod",
                                               method.c_str());
  }

  void CreateItem(GVariant* args, GDBusMethodInvocation* call) {
    GVariant* properties = nullptr;
    GVariant* secret = nullptr;
    // GLib writes a gboolean, which is an int, so a C++ bool would be too small here.
    gboolean replace = FALSE;
    g_variant_get(args, "(@a{sv}@(oayays)b)", &properties, &secret, &replace);
    Item item;
    // The lookup gives null for a missing entry or one of another type; the item is then stored
    // without attributes.
    if (GVariant* attrs = g_variant_lookup_value(properties, "org.freedesktop.Secret.Item.Attributes",
                                                 G_VARIANT_TYPE("a{ss}"))) {
      GVariantIter iter;
      g_variant_iter_init(&iter, attrs);
      const char *k, *v;
      while (g_variant_iter_next(&iter, "{&s&s}", &k, &v)) item.attributes[k] = v;
      g_variant_unref(attrs);
    }
    // The secret is (session, parameters, value, content type), so child 2 is the value.
    GVariant* value = g_variant_get_child_value(secret, 2);
    gsize size = 0;
    const char* bytes = static_cast<const char*>(g_variant_get_fixed_array(value, &size, 1));
    // The pointer belongs to the variant, so the bytes are copied before the unref. It can be null
    // for an empty secret. Passing the size keeps zero bytes inside a secret.
    item.secret.assign(bytes ? bytes : "", size);
    g_variant_unref(value);
    g_variant_unref(secret);
    g_variant_unref(properties);

    std::string itemPath;
    // Replacing needs exactly equal attributes, unlike a search: {user=a} does not replace
    // {user=a, host=b}.
    if (replace)
      for (auto& [p, existing] : items_)
        if (existing.attributes == item.attributes) itemPath = p;
    if (itemPath.empty()) {
      // The counter only goes up, so the path of a deleted item is not given out again.
      itemPath = std::string(kCollection) + "/i" + std::to_string(++nextItem_);
      item.registration = Register(itemPath, "org.freedesktop.Secret.Item");
    } else {
      // The whole entry is overwritten below. Without carrying the id over it would become 0, and
      // the object could no longer be unregistered.
      item.registration = items_[itemPath].registration;
    }
    items_[itemPath] = item;
    g_dbus_method_invocation_return_value(call, g_variant_new("(oo)", itemPath.c_str(), "/"));
  }

  // Copies the data, so the string may go away afterwards.
  static GVariant* Bytes(const std::string& s) {
    return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, s.data(), s.size(), 1);
  }

  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GDBusNodeInfo* node_ = nullptr;
  GDBusConnection* connection_ = nullptr;
  // Atomic because the test thread sets it while the worker reads it.
  std::atomic<bool> stuck_{false};
  // Used only on the worker thread, by Handle and then by Run.
  std::vector<GDBusMethodInvocation*> unanswered_;
  std::vector<guint> registrations_;
  std::map<std::string, Item> items_;
  // Mutable so that the const ItemsHolding can lock it.
  mutable std::mutex mutex_;
  int nextItem_ = 0;
  std::atomic<bool> ready_{false}, owned_{false};
  std::thread thread_;
};

}  // namespace testsupport
