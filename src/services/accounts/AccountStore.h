#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "platform/account/AccountProtocol.h"

struct sqlite3;

namespace tk::services {

/// Seconds since 1970.
using UnixTime = std::int64_t;

struct Account {
    std::string passwordHash;
    AccountUser user;
    bool disabled = false;
};

enum class TokenKind { SignIn, Verification };

/// The accounts on disk. A change is durable when its call returns. Any thread may call; a failure of the database
/// throws `std::runtime_error`. It is only ever given hashes of passwords and tokens.
class AccountStore {
public:
    explicit AccountStore(const std::filesystem::path& dataDir);

    /// False when the address is taken.
    bool Add(const std::string& email, const std::string& passwordHash, UnixTime now);
    std::optional<Account> Find(const std::string& email);
    void RemoveUnverified(UnixTime createdBefore);

    void SetDisplayName(const std::string& email, const std::string& displayName);
    void SetVerified(const std::string& email);
    /// False when there is no such account.
    bool SetDisabled(const std::string& email, bool disabled);

    void AddToken(TokenKind kind, const std::string& hash, const std::string& email, UnixTime now, UnixTime expiresAt);
    /// The address that a living token belongs to.
    std::optional<std::string> FindToken(TokenKind kind, const std::string& hash, UnixTime now);
    /// The same, and the token is gone afterwards.
    std::optional<std::string> TakeToken(TokenKind kind, const std::string& hash, UnixTime now);

private:
    using Parameter = std::variant<std::int64_t, std::string>;
    using Row = std::vector<std::string>;

    /// Runs one statement to its end, and gives its last row.
    std::optional<Row> Run(const char* sql, const std::vector<Parameter>& parameters = {});

    std::mutex mutex;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
};

}  // namespace tk::services
