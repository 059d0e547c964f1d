/*
 * Keeps accounts and their tokens in one SQLite database, shared by all threads through a single
 * connection. The public methods are thin SQL statements, and Run does the work for them: it
 * locks, prepares, binds, steps to the end and returns the last row as text. Statements that
 * change data use RETURNING where the caller must know whether a row was affected. A SQLite error
 * becomes an exception, while an empty result is an ordinary nullopt.
 */
#include "services/accounts/AccountStore.h"

#include <sqlite3.h>

#include "services/accounts/PrivateFile.h"

namespace tk::services {
namespace {

constexpr int kBusyWaitMs = 3000;

constexpr const char* kSetUp[] = {
    "PRAGMA synchronous = FULL",
    "PRAGMA foreign_keys = ON",
    R"(CREATE TABLE IF NOT EXISTS accounts (
           email TEXT PRIMARY KEY, password_hash TEXT NOT NULL, created_at INTEGER NOT NULL,
           display_name TEXT NOT NULL DEFAULT '', verified INTEGER NOT NULL DEFAULT 0,
           disabled INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS tokens (
           hash TEXT PRIMARY KEY, kind INTEGER NOT NULL, expires_at INTEGER NOT NULL,
           email TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE))",
};

std::int64_t Number(TokenKind kind) { return static_cast<std::int64_t>(kind); }

}  // namespace

AccountStore::AccountStore(const std::filesystem::path& dataDir) : database(nullptr, sqlite3_close) {
    // SQLite gives its journal the permissions of the database file.
    const std::filesystem::path file = dataDir / "accounts.db";
    // The database is opened below without the flag that creates files, so it must exist by then.
    // Making it here first means that its permissions are settled before any account is written.
    if (!std::filesystem::exists(file)) WritePrivateFile(file, "");
    permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite usually supplies a handle even when opening fails, and it must still be closed. The
    // owner therefore takes it before the result is checked.
    database.reset(opened);
    if (result != SQLITE_OK) throw std::runtime_error("cannot open " + file.string() + ": " + sqlite3_errstr(result));
    sqlite3_busy_timeout(opened, kBusyWaitMs);
    for (const char* sql : kSetUp) Run(sql);
}

// An existing email makes the insert a no-op that returns no row, so false means taken. One
// statement decides it, with no gap between a check and the insert.
bool AccountStore::Add(const std::string& email, const std::string& passwordHash, UnixTime now) {
    return Run("INSERT OR IGNORE INTO accounts (email, password_hash, created_at) VALUES (?, ?, ?) RETURNING email",
               {email, passwordHash, now})
        .has_value();
}

std::optional<Account> AccountStore::Find(const std::string& email) {
    const auto row =
        Run("SELECT password_hash, display_name, verified, disabled FROM accounts WHERE email = ?", {email});
    if (!row) return std::nullopt;
    return Account{row->at(0), {email, row->at(1), row->at(2) != "0"}, row->at(3) != "0"};
}

// With a limit of 1000, an account created at 999 goes and one created at 1000 stays. Disabled
// accounts are kept, or their addresses could be registered anew.
void AccountStore::RemoveUnverified(UnixTime createdBefore) {
    Run("DELETE FROM accounts WHERE NOT verified AND NOT disabled AND created_at < ?", {createdBefore});
}

void AccountStore::SetDisplayName(const std::string& email, const std::string& displayName) {
    Run("UPDATE accounts SET display_name = ? WHERE email = ?", {displayName, email});
}

void AccountStore::SetVerified(const std::string& email) {
    Run("UPDATE accounts SET verified = 1 WHERE email = ?", {email});
}

bool AccountStore::SetDisabled(const std::string& email, bool disabled) {
    return Run("UPDATE accounts SET disabled = ? WHERE email = ? RETURNING email", {std::int64_t{disabled}, email})
        .has_value();
}

// Each new token first clears out the expired ones, so the table needs no other cleaning. The
// email must belong to an existing account, or the foreign key makes the insert throw.
void AccountStore::AddToken(TokenKind kind, const std::string& hash, const std::string& email, UnixTime now,
                            UnixTime expiresAt) {
    Run("DELETE FROM tokens WHERE expires_at <= ?", {now});
    Run("INSERT INTO tokens (hash, kind, expires_at, email) VALUES (?, ?, ?, ?)",
        {hash, Number(kind), expiresAt, email});
}

// A token is good while its expiry lies after now: one that expires at 1000 is found at 999 but
// not at 1000. The kind must match too, so a verification link cannot serve as a sign-in.
std::optional<std::string> AccountStore::FindToken(TokenKind kind, const std::string& hash, UnixTime now) {
    const auto row =
        Run("SELECT email FROM tokens WHERE hash = ? AND kind = ? AND expires_at > ?", {hash, Number(kind), now});
    return row ? std::optional(row->at(0)) : std::nullopt;
}

// Finds and deletes in one statement, so two threads cannot both take the same token. An expired
// token returns nothing here and is left for AddToken to remove.
std::optional<std::string> AccountStore::TakeToken(TokenKind kind, const std::string& hash, UnixTime now) {
    const auto row = Run("DELETE FROM tokens WHERE hash = ? AND kind = ? AND expires_at > ? RETURNING email",
                         {hash, Number(kind), now});
    return row ? std::optional(row->at(0)) : std::nullopt;
}

std::optional<AccountStore::Row> AccountStore::Run(const char* sql, const std::vector<Parameter>& parameters) {
    // Held until the statement is finalized. The error text belongs to the connection, so another
    // thread's call in between could replace it.
    const std::lock_guard lock(mutex);
    const auto check = [this](bool sound) {
        if (!sound) throw std::runtime_error(std::string("account database: ") + sqlite3_errmsg(database.get()));
    };

    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(database.get(), sql, -1, &statement, nullptr) == SQLITE_OK);
    // Declared after the lock, so it finalizes the statement before the lock is released, also
    // when a check throws.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(statement, sqlite3_finalize);

    int index = 0;
    for (const Parameter& parameter : parameters) {
        const auto* text = std::get_if<std::string>(&parameter);
        const int bound =
            text ? sqlite3_bind_text64(statement, ++index, text->data(), text->size(), nullptr, SQLITE_UTF8)
                 : sqlite3_bind_int64(statement, ++index, std::get<std::int64_t>(parameter));
        check(bound == SQLITE_OK);
    }

    std::optional<Row> row;
    // Stepping on to SQLITE_DONE completes the statement, even when the caller wants only one row.
    // Other results, such as a database still busy after the wait, throw.
    for (int step = sqlite3_step(statement); step != SQLITE_DONE; step = sqlite3_step(statement)) {
        check(step == SQLITE_ROW);
        // Starts afresh for each row, so several rows would leave only the last. The queries above
        // look up by primary key and give one row at most.
        row.emplace();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // A NULL column comes as a null pointer, from which a string must not be built.
            row->emplace_back(text ? text : "");
        }
    }
    return row;
}

}  // namespace tk::services
