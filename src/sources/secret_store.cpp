// The secret store on libsecret's asynchronous calls, run on a main context of the call's own so
// that a timeout can cancel them: the synchronous calls wait for D-Bus's own timeout (25 s) and
// a store that never answers would hold the window that long.
#include "sources/secret_store.h"

#include <libsecret/secret.h>

#include <algorithm>
#include <cctype>

#include "document/core_text.h"

namespace {

// The program's own schema: one password per server and user name.
const SecretSchema* PasswordSchema() {
    // The server and user attributes are what a lookup matches, and with SECRET_SCHEMA_NONE the
    // schema name has to match too. Changing the name or an attribute would leave passwords
    // already kept out of reach. The null entry ends the attribute list.
    static const SecretSchema schema = {"jp.tavu.Calendar.ServerPassword",
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// One call's state, shared with libsecret's callback on the private context.
struct PendingCall {
    // Set last by Finished; the wait in RunOnce ends on it.
    bool done = false;
    bool timedOut = false;
    // Owned by this call once set; RunOnce frees it.
    GError* error = nullptr;
    gboolean ok = FALSE;
    // Null without an error means that the store holds no match. Released with
    // secret_password_free, not g_free.
    gchar* password = nullptr;
};

// Selects the libsecret call to start and the finish function that belongs to it; the two must
// stay paired.
enum class Operation { kStore, kLookUp, kClear };

// Cancelling does not end the wait itself: the pending libsecret call completes with an error, and
// Finished then sets done. The source removes itself, so it fires once.
gboolean CancelOnTimeout(gpointer data) {
    auto* call = static_cast<std::pair<PendingCall*, GCancellable*>*>(data);
    call->first->timedOut = true;
    g_cancellable_cancel(call->second);
    return G_SOURCE_REMOVE;
}

// A libsecret callback carries a single data pointer, which holds the PendingCall, so small
// lambdas without captures add the operation.
void Finished(GObject*, GAsyncResult* result, gpointer data, Operation op) {
    auto* call = static_cast<PendingCall*>(data);
    switch (op) {
    case Operation::kStore:
        call->ok = secret_password_store_finish(result, &call->error);
        break;
    case Operation::kLookUp:
        call->password = secret_password_lookup_finish(result, &call->error);
        // Judged by the error alone, since a null password is also the normal answer when nothing
        // is kept.
        call->ok = call->error == nullptr;
        break;
    case Operation::kClear:
        call->ok = secret_password_clear_finish(result, &call->error);
        // FALSE without an error: there was nothing to forget.
        if (call->error == nullptr)
            call->ok = TRUE;
        break;
    }
    call->done = true;
}

// No bus, no store on it: the user is asked each time instead.
bool MeansNoService(const GError* error) {
    // Error codes are numbered separately in each domain, so the domain is checked before a code
    // is compared.
    if (error->domain == G_DBUS_ERROR)
        return error->code == G_DBUS_ERROR_SERVICE_UNKNOWN ||
               error->code == G_DBUS_ERROR_NAME_HAS_NO_OWNER ||
               error->code == G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND ||
               error->code == G_DBUS_ERROR_NO_SERVER || error->code == G_DBUS_ERROR_FILE_NOT_FOUND;
    // g_bus_get's own failures: no session bus address, a socket nobody listens on.
    return error->domain == G_IO_ERROR &&
           (error->code == G_IO_ERROR_NOT_FOUND || error->code == G_IO_ERROR_FAILED ||
            error->code == G_IO_ERROR_CONNECTION_REFUSED);
}

// Makes one attempt, turning the asynchronous call into a blocking one by iterating a private
// context until done is set. The callbacks point at locals of this function, so it must not return
// before the call has completed.
SecretResult RunOnce(Operation op, const std::string& server, const std::string& user,
                     const std::string& password, int timeoutMs, bool& timedOut) {
    SecretResult result;
    GMainContext* context = g_main_context_new();
    // Asynchronous calls started from here on deliver their callbacks to this context. Iterating
    // it runs no sources of the window's own loop, and the push needs the matching pop below.
    g_main_context_push_thread_default(context);
    GCancellable* cancellable = g_cancellable_new();
    PendingCall call;
    std::pair<PendingCall*, GCancellable*> timeoutData{&call, cancellable};
    // Zero or a negative timeout becomes 1 ms; without the lower bound, -1 cast to unsigned would
    // wait about 49 days.
    GSource* timeout = g_timeout_source_new(static_cast<guint>(std::max(timeoutMs, 1)));
    g_source_set_callback(timeout, CancelOnTimeout, &timeoutData, nullptr);
    // Attached to the private context because the loop below iterates no other; elsewhere the
    // timeout could not interrupt the wait.
    g_source_attach(timeout, context);

    // A description for people looking through their keyring; lookups go by the attributes, not by
    // this text.
    const std::string label = "tavu's Calendar: " + user + "@" + server;
    switch (op) {
    case Operation::kStore:
        // An item with the same attributes is replaced, so there is one password per server and
        // user. The name and value pairs end with a null.
        secret_password_store(
            PasswordSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(),
            cancellable,
            [](GObject* o, GAsyncResult* r, gpointer d) { Finished(o, r, d, Operation::kStore); },
            &call, "server", server.c_str(), "user", user.c_str(), nullptr);
        break;
    case Operation::kLookUp:
        secret_password_lookup(
            PasswordSchema(), cancellable,
            [](GObject* o, GAsyncResult* r, gpointer d) { Finished(o, r, d, Operation::kLookUp); },
            &call, "server", server.c_str(), "user", user.c_str(), nullptr);
        break;
    case Operation::kClear:
        secret_password_clear(
            PasswordSchema(), cancellable,
            [](GObject* o, GAsyncResult* r, gpointer d) { Finished(o, r, d, Operation::kClear); },
            &call, "server", server.c_str(), "user", user.c_str(), nullptr);
        break;
    }
    // Each pass sleeps until something is ready, either the store's reply or the timeout source.
    while (!call.done)
        g_main_context_iteration(context, TRUE);
    // Destroying a source that has already fired is harmless, as the reference from its creation
    // is still held until the next line.
    g_source_destroy(timeout);
    g_source_unref(timeout);
    timedOut = call.timedOut;
    // What the cancelled call left behind runs here, not on some later owner of the context.
    while (g_main_context_pending(context))
        g_main_context_iteration(context, FALSE);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    g_object_unref(cancellable);

    // Errors are looked at before the timeout flag, so an answer that arrived despite the cancel
    // still counts.
    if (call.error != nullptr) {
        const std::string why = call.error->message ? call.error->message : "";
        // Tested first because the error here is the cancel's own and would not tell the user
        // about the wait. Seconds are rounded up: 1500 ms reads as 2, 200 ms as 1 rather than 0.
        if (call.timedOut) {
            result.status = SecretStatus::kFailed;
            result.message = FormatCoreText(
                CoreText("Sources", "パスワードの保管庫が %1 秒以内に応答しませんでした"),
                {std::to_string((timeoutMs + 999) / 1000)});
        } else if (MeansNoService(call.error)) {
            result.status = SecretStatus::kNoService;
            result.message = FormatCoreText(
                CoreText("Sources", "パスワードの保管庫 (Secret Service) が動いていません。"
                                    "パスワードはそのつど尋ねます (%1)"),
                {why});
        } else {
            result.status = SecretStatus::kFailed;
            result.message = FormatCoreText(
                CoreText("Sources", "パスワードの保管庫がパスワードを扱えませんでした (%1)"),
                {why});
        }
        g_error_free(call.error);
        if (call.password)
            secret_password_free(call.password);
        return result;
    }
    if (op == Operation::kLookUp) {
        if (call.password == nullptr) {
            result.status = SecretStatus::kNotFound;
            result.message = FormatCoreText(
                CoreText("Sources", "%1 の %2 のパスワードは保管されていません"), {server, user});
            return result;
        }
        // Copied into the result, so libsecret's buffer can be released right after.
        result.password = call.password;
        secret_password_free(call.password);
    } else if (!call.ok) {
        // Reached by a store that reported failure without an error; Finished already turns that
        // case into success for a clear.
        result.status = SecretStatus::kFailed;
        result.message = CoreText("Sources", "パスワードの保管庫がパスワードを保管しませんでした");
        return result;
    }
    result.status = SecretStatus::kOk;
    return result;
}

// The common path of the three public functions: it reduces the address to its server key, refuses
// one that has none without contacting the store, and repeats a failed attempt at most once.
SecretResult Run(Operation op, const std::string& url, const std::string& user,
                 const std::string& password, int timeoutMs) {
    const std::string server = SecretServerKey(url);
    if (server.empty()) {
        SecretResult result;
        result.status = SecretStatus::kFailed;
        result.message =
            FormatCoreText(CoreText("Sources", "「%1」はサーバーのアドレスではありません"), {url});
        return result;
    }
    bool timedOut = false;
    SecretResult result = RunOnce(op, server, user, password, timeoutMs, timedOut);
    // A timeout is not repeated, as the user has already waited the full time, and kNotFound is a
    // real answer. The second attempt starts with a fresh timeout.
    if (!timedOut &&
        (result.status == SecretStatus::kNoService || result.status == SecretStatus::kFailed)) {
        // libsecret keeps the service it met first, by its unique bus name: a keyring restarted
        // since (a new login, a crash) is found only after that is let go. Asked once more.
        secret_service_disconnect();
        result = RunOnce(op, server, user, password, timeoutMs, timedOut);
    }
    return result;
}

} // namespace

std::string SecretServerKey(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0)
        return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme == "webcal")
        scheme = "https";
    if (scheme != "http" && scheme != "https")
        return {};
    const size_t start = colon + 3;
    // Without a path the search gives npos, and substr then takes the rest of the text.
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    // The last @ is the separator, since a user name may contain one: "me@mail@host" leaves
    // "host".
    if (const size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    std::transform(authority.begin(), authority.end(), authority.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The default port is the same server as none.
    const std::string defaultPort = scheme == "https" ? ":443" : ":80";
    // The colon is part of the comparison, so "host:8443" keeps its port although it ends in 443.
    // An http address with :443 keeps it too.
    if (authority.size() > defaultPort.size() &&
        authority.compare(authority.size() - defaultPort.size(), defaultPort.size(), defaultPort) ==
            0)
        authority.resize(authority.size() - defaultPort.size());
    if (authority.empty())
        return {};
    // Passwords are filed under this exact text; a change in its form would orphan those already
    // kept.
    return scheme + "://" + authority;
}

SecretResult StoreSecret(const std::string& url, const std::string& user,
                         const std::string& password, int timeoutMs) {
    return Run(Operation::kStore, url, user, password, timeoutMs);
}

// The empty password fills Run's parameter; a lookup does not read it.
SecretResult LookUpSecret(const std::string& url, const std::string& user, int timeoutMs) {
    return Run(Operation::kLookUp, url, user, {}, timeoutMs);
}

// Goes through the same key as storing, so any address on the server forgets the shared password
// for that user.
SecretResult DeleteSecret(const std::string& url, const std::string& user, int timeoutMs) {
    return Run(Operation::kClear, url, user, {}, timeoutMs);
}
