// Passwords of calendar servers in the desktop's secret store (the Secret Service over D-Bus,
// through libsecret: GNOME Keyring, KWallet and others), never in a calendar file.
//
// A password is kept under the server (scheme, host and port of an address: every calendar of
// one account shares it) and the user name, in a schema of this program's own. Every call
// answers within its timeout: a store that is not running or does not answer is said so, and
// the caller falls back to asking the user each time; nothing is ever written elsewhere.
#pragma once

#include <string>

enum class SecretStatus {
    kOk,
    kNotFound,  // the store answers but holds no password for this server and user
    kNoService, // no secret store is running (or no session bus): ask the user each time
    kFailed,    // the store refused or did not answer (a locked keyring left closed, ...)
};

struct SecretResult {
    SecretStatus status = SecretStatus::kFailed;
    std::string password; // a lookup's answer
    std::string message;  // why, in the words the user reads, when not kOk
    bool Ok() const { return status == SecretStatus::kOk; }
};

// The server part of `url` the password is kept under: "https://host:port" in lower case, the
// user part left out, webcal:// read as https://. Empty for a folder or a text that is no address.
std::string SecretServerKey(const std::string& url);

// Keeps `password` for the server of `url` and `user`, replacing one kept before.
SecretResult StoreSecret(const std::string& url, const std::string& user,
                         const std::string& password, int timeoutMs = 10000);
// The password kept for the server of `url` and `user`.
SecretResult LookUpSecret(const std::string& url, const std::string& user, int timeoutMs = 10000);
// Forgets it; kOk also when nothing was kept.
SecretResult DeleteSecret(const std::string& url, const std::string& user, int timeoutMs = 10000);
