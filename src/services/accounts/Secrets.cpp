/*
 * Hashes passwords slowly and with a salt, and makes random tokens and their fast unsalted hashes,
 * all through libsodium. Each public function starts the library itself, so callers need no setup.
 */
#include "services/accounts/Secrets.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace tk::services {
namespace {

using Digest = std::array<unsigned char, 32>;

void StartSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string Hex(const Digest& bytes) {
    // 32 bytes give 64 digits, and the 65th char is for the terminating zero.
    std::array<char, 2 * sizeof bytes + 1> text{};
    return sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
}

}  // namespace

std::string HashPassword(const std::string& password) {
    StartSodium();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    return hash.data();
}

bool PasswordMatches(const std::string& hash, const std::string& password) {
    StartSodium();
    // The salt and cost limits are read from the hash itself, so hashes made under other limits
    // still match.
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string NewToken() {
    StartSodium();
    Digest bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes);
}

std::string HashToken(const std::string& token) {
    StartSodium();
    Digest digest{};
    // With no key or salt, equal tokens give equal digests, so digests can be compared directly.
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return Hex(digest);
}

}  // namespace tk::services
