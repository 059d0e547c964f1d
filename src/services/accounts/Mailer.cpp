/*
 * Builds the verification mail from one template and either hands it to an SMTP server through
 * libcurl or writes it as a file in the outbox folder. The choice hangs on whether an SMTP URL is
 * set. The outbox can be read back for its newest link, which relies on the template's layout.
 * Addresses go into the headers as given, so the address check has to come before sending.
 */
#include "services/accounts/Mailer.h"

#include <curl/curl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>

#include "platform/device/Files.h"
#include "services/accounts/PrivateFile.h"
#include "services/accounts/Secrets.h"

namespace tk::services {
namespace {

constexpr std::size_t kMaxAddressBytes = 254;
constexpr char kOutbox[] = "outbox";
constexpr long kSmtpSeconds = 15;

// The blank line ends the headers, and NewestLinkInOutbox takes the first "http" after it, up to
// the next carriage return. Text added above the link must therefore not contain "http".
constexpr char kMessage[] =
    "Date: {date:%a, %d %b %Y %H:%M:%S} +0000\r\n"
    "From: Tallykart <{from}>\r\n"
    "To: {to}\r\n"
    "Message-ID: <{id}@tallykart>\r\n"
    "Subject: Verify your Tallykart account\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: text/plain; charset=us-ascii\r\n"
    "\r\n"
    "Welcome to Tallykart! Open this link to verify your email address:\r\n"
    "\r\n"
    "{link}\r\n"
    "\r\n"
    "The link works once, for 24 hours. If you did not ask for an account, ignore this mail.\r\n";

/// Letters, digits and `extra`, in pieces joined by single dots.
bool IsDotted(std::string_view text, std::string_view extra) {
    const auto allowed = [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               extra.find(c) != extra.npos;
    };
    return !text.empty() && !text.starts_with('.') && !text.ends_with('.') && text.find("..") == text.npos &&
           std::ranges::all_of(text, allowed);
}

// A URL that cannot be parsed counts as remote, so SendBySmtp then insists on encryption.
bool NamesThisMachine(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    const bool local = curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                       curl_url_get(parts.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK && IsLoopback(host);
    curl_free(host);
    return local;
}

// libcurl calls this repeatedly for the next piece. The view shrinks from the front by what was
// copied, and once it is empty the 0 returned ends the upload.
std::size_t Feed(char* buffer, std::size_t size, std::size_t count, void* message) {
    auto& rest = *static_cast<std::string_view*>(message);
    const std::size_t taken = rest.copy(buffer, size * count);
    rest.remove_prefix(taken);
    return taken;
}

}  // namespace

bool IsSafeAddress(std::string_view email) {
    const std::size_t at = email.find('@');
    if (at == email.npos || email.size() > kMaxAddressBytes) return false;
    const std::string_view domain = email.substr(at + 1);
    return IsDotted(email.substr(0, at), "#$&'*+-/=?^_`{}~") && IsDotted(domain, "-") &&
           domain.find('.') != domain.npos;
}

std::string NewestLinkInOutbox(const std::filesystem::path& dataDir) {
    std::error_code missing;
    std::filesystem::path newest;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& mail : std::filesystem::directory_iterator(dataDir / kOutbox, missing)) {
        if (newest.empty() || mail.last_write_time() > last_write_time(newest)) newest = mail.path();
    }
    const std::string text = ReadFile(newest).value_or("");
    const std::size_t start = text.find("http", text.find("\r\n\r\n"));
    return start == text.npos ? "" : text.substr(start, text.find('\r', start) - start);
}

Mailer::Mailer(MailSettings settings, const std::filesystem::path& dataDir)
    : settings(std::move(settings)), outbox(absolute(dataDir) / kOutbox) {}

std::string Mailer::SendVerification(const std::string& email, const std::string& link, UnixTime now) const {
    const std::tm date = fmt::gmtime(static_cast<std::time_t>(now));
    // Serves as both Message-ID and file name. The eight characters of a token keep mails of the
    // same second apart: time 0 gives "19700101-000000-" and those eight.
    const std::string id = fmt::format("{:%Y%m%d-%H%M%S}-{:.8}", date, NewToken());
    const std::string message = fmt::format(kMessage, fmt::arg("date", date), fmt::arg("from", settings.from),
                                            fmt::arg("to", email), fmt::arg("id", id), fmt::arg("link", link));
    if (!settings.smtpUrl.empty()) {
        SendBySmtp(email, message);
        return "";
    }
    WritePrivateFile(outbox / (id + ".eml"), message);
    return outbox.string();
}

void Mailer::SendBySmtp(const std::string& email, std::string_view message) const {
    // libcurl does not copy this list, so it must outlive the transfer. Declared before the
    // handle, it is freed after it.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
        curl_slist_append(nullptr, email.c_str()), curl_slist_free_all);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    CURL* curl = handle.get();
    if (!curl) throw std::runtime_error("libcurl cannot start");

    curl_easy_setopt(curl, CURLOPT_URL, settings.smtpUrl.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // The star turns off proxies for every host, including those set in the environment.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    // Makes the transfer fail rather than go on unencrypted; only a server on this machine is
    // exempt.
    if (!NamesThisMachine(settings.smtpUrl)) curl_easy_setopt(curl, CURLOPT_USE_SSL, long{CURLUSESSL_ALL});
    if (!settings.smtpUser.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, settings.smtpUser.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.smtpPassword.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, settings.from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, Feed);
    // Points at this function's own view, which Feed uses up; the caller's text stays whole.
    curl_easy_setopt(curl, CURLOPT_READDATA, &message);
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kSmtpSeconds);

    if (const CURLcode result = curl_easy_perform(curl); result != CURLE_OK) {
        throw std::runtime_error(std::string("cannot send mail: ") + curl_easy_strerror(result));
    }
}

}  // namespace tk::services
