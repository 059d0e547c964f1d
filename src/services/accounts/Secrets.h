#pragma once

#include <string>

namespace tk::services {

/// Argon2id with a salt of its own; takes about a tenth of a second, as does checking it.
std::string HashPassword(const std::string& password);
bool PasswordMatches(const std::string& hash, const std::string& password);

/// 256 random bits as hexadecimal digits.
std::string NewToken();

/// What is stored in a token's place.
std::string HashToken(const std::string& token);

}  // namespace tk::services
