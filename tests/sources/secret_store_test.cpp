// The servers' passwords in a real secret store the test starts: a private session bus, first
// without a secret service on it, then with GNOME Keyring's.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <chrono>

#include "sources/secret_store.h"
#include "support/private_secret_service.h"

TEST(SecretStore, ServerKeys) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://Cal.Example.jp/dav/alice/family/", "https://cal.example.jp"},
        {"https://cal.example.jp:443/dav/", "https://cal.example.jp"},
        {"http://127.0.0.1:5232/alice/", "http://127.0.0.1:5232"},
        {"webcal://alice@ics.example.jp/school.ics?x=1", "https://ics.example.jp"},
        {"/home/alice/.calendars/family/", ""},
        {"ftp://example.jp/x.ics", ""},
        {"https:///x", ""},
    };
    for (const auto& [url, key] : cases)
        EXPECT_EQ(SecretServerKey(url), key) << url;
}

// One program, one bus: GIO keeps the first session connection, so the cases run in order.
TEST(SecretStore, RoundTripOnAPrivateKeyring) {
    PrivateSecretService service;
    const std::string calendar = "http://127.0.0.1:5232/alice/family/";

    // No secret service yet: said so within seconds, for the caller to ask instead.
    const auto start = std::chrono::steady_clock::now();
    SecretResult none = LookUpSecret(calendar, "alice");
    EXPECT_EQ(none.status, SecretStatus::kNoService) << none.message;
    EXPECT_NE(none.message.find("Secret Service"), std::string::npos) << none.message;
    EXPECT_EQ(StoreSecret(calendar, "alice", "x").status, SecretStatus::kNoService);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));

    service.StartKeyring();
    EXPECT_EQ(LookUpSecret(calendar, "alice").status, SecretStatus::kNotFound);
    SecretResult stored = StoreSecret(calendar, "alice", "pässwörd-1");
    ASSERT_TRUE(stored.Ok()) << stored.message;
    ASSERT_TRUE(StoreSecret(calendar, "bob", "bobs").Ok());

    // Another calendar of the same server shares the password; another user does not.
    SecretResult found = LookUpSecret("http://127.0.0.1:5232/alice/work/", "alice");
    ASSERT_TRUE(found.Ok()) << found.message;
    EXPECT_EQ(found.password, "pässwörd-1");
    EXPECT_EQ(LookUpSecret(calendar, "bob").password, "bobs");
    EXPECT_EQ(LookUpSecret("http://127.0.0.1:5233/", "alice").status, SecretStatus::kNotFound);

    // A second store replaces the first.
    ASSERT_TRUE(StoreSecret(calendar, "alice", "second").Ok());
    EXPECT_EQ(LookUpSecret(calendar, "alice").password, "second");

    // The keyring keeps it encrypted: no file of it holds the password as written.
    QDirIterator files(service.KeyringFolder(), QDir::Files, QDirIterator::Subdirectories);
    int count = 0;
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("second")) << f.fileName().toStdString();
        ++count;
    }
    EXPECT_GT(count, 0);

    ASSERT_TRUE(DeleteSecret(calendar, "alice").Ok());
    EXPECT_EQ(LookUpSecret(calendar, "alice").status, SecretStatus::kNotFound);
    EXPECT_TRUE(DeleteSecret(calendar, "alice").Ok()) << "forgetting nothing is no fault";
    EXPECT_EQ(LookUpSecret(calendar, "bob").password, "bobs");

    // The keyring stopped and started again (a new login): said so meanwhile, then found anew,
    // with what its files keep.
    service.StopKeyring();
    EXPECT_EQ(LookUpSecret(calendar, "bob").status, SecretStatus::kNoService);
    service.StartKeyring();
    SecretResult again = LookUpSecret(calendar, "bob");
    EXPECT_EQ(again.password, "bobs") << again.message;

    // A folder has no server to keep a password for.
    EXPECT_EQ(StoreSecret("/home/alice/cal/", "alice", "x").status, SecretStatus::kFailed);
}
