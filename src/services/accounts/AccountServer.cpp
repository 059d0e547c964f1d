/*
 * Puts the account service behind an HTTP or HTTPS server that runs on a background thread. A
 * request first passes a check of its body's framing, then Serve turns away callers it may not
 * answer, parses the JSON, waits for one of a few places and hands the work to AccountService. The
 * reply goes back as JSON, while verification links are answered with a small web page. Host owns
 * the service, the server and the listening thread; its constructor binds the port before it
 * starts that thread, and its destructor stops and joins it.
 */
#include "services/accounts/AccountServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <semaphore>

#include "services/accounts/AccountService.h"
#include "services/accounts/BoundedServer.h"

namespace tk::services {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxBodyBytes = 4096;
// A device has this long from its accept to send its whole request, and this much of it, or it is let go.
constexpr RequestBounds kRequestBounds{std::chrono::seconds(10), 16 * 1024 + kMaxBodyBytes};
constexpr std::ptrdiff_t kHashings = 4;  // Requests served at once, as each may take 64 MiB to hash a password.
constexpr std::string_view kBearer = "Bearer ";

// A fmt format string that takes a heading and a paragraph. A literal brace added to the markup or
// styles would have to be doubled.
constexpr char kPage[] =
    "<!doctype html><meta charset=utf-8><meta name=viewport content='width=device-width'><title>Tallykart</title>"
    "<body style='font-family:sans-serif;text-align:center;margin-top:20vh'><h1>{}</h1><p>{}</p></body>";

// A variable that is set but empty counts as not set, so the fallback applies to it too.
std::string Setting(const char* name, std::string fallback = "") {
    const char* value = std::getenv(name);
    return value && *value ? value : std::move(fallback);
}

// The function's try block covers parsing and field access alike: broken JSON, a body that is not
// an object and a field of the wrong type all end as nullopt. A field that is merely absent takes
// its default. The token comes from the Authorization header, not from the body.
std::optional<AccountRequest> ReadRequest(AccountOperation operation, const httplib::Request& http) try {
    const json body = json::parse(http.body);
    const std::string authorization = http.get_header_value("Authorization");
    return AccountRequest{operation, body.value("email", ""), body.value("password", ""), body.value("displayName", ""),
                          authorization.starts_with(kBearer) ? authorization.substr(kBearer.size()) : ""};
} catch (const json::exception&) {
    return std::nullopt;
}

// Replies can carry a sign-in token, so caches are told not to keep them. Invalid UTF-8 is
// replaced while dumping; with the default handler it would throw.
void Answer(httplib::Response& http, int status, const json& body) {
    http.status = status;
    http.set_header("Cache-Control", "no-store");
    http.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void Refuse(httplib::Response& http, int status, AccountError error = AccountError::Failure) {
    Answer(http, status, {{"code", error}});
}

/// The library bounds only a body whose length is declared, so no other kind is read.
httplib::Server::HandlerResponse RefuseUnboundedBodies(const httplib::Request& request, httplib::Response& response) {
    const bool bodyless = request.method == "GET" || request.method == "HEAD";
    // A POST without Content-Length gets 411, while a plain GET passes without one.
    // Transfer-Encoding and Content-Encoding are refused for every method, as the size of the
    // decoded body would not be the declared one.
    if (!request.has_header("Transfer-Encoding") && !request.has_header("Content-Encoding") &&
        (bodyless || request.has_header("Content-Length"))) {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    Refuse(response, 411);
    return httplib::Server::HandlerResponse::Handled;
}

std::unique_ptr<httplib::Server> MakeServer(const AccountSettings& settings) {
    auto server = MakeBoundedServer(settings.tlsCertificate, settings.tlsKey, kRequestBounds);
    if (!server->is_valid()) throw std::runtime_error("cannot use the TLS certificate " + settings.tlsCertificate);
    server->set_payload_max_length(kMaxBodyBytes);
    server->set_pre_routing_handler(RefuseUnboundedBodies);
    server->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr thrown) {
        try {
            std::rethrow_exception(std::move(thrown));
        } catch (const std::exception& error) {
            // The details go to the server's error stream; the client sees only a 500 with the
            // general error code.
            fmt::print(stderr, "accounts: {}\n", error.what());
        }
        Refuse(response, 500);
    });
    return server;
}

}  // namespace

// The values are matched to the members by position, so the order here must follow the
// declaration. The sender falls back to the default of MailSettings.
AccountSettings AccountSettings::FromEnvironment(std::filesystem::path dataDir) {
    return {std::move(dataDir),
            Setting("TALLYKART_TLS_CERTIFICATE"),
            Setting("TALLYKART_TLS_KEY"),
            Setting("TALLYKART_PUBLIC_URL"),
            {Setting("TALLYKART_SMTP_URL"), Setting("TALLYKART_SMTP_USER"), Setting("TALLYKART_SMTP_PASSWORD"),
             Setting("TALLYKART_MAIL_FROM", MailSettings{}.from)}};
}

class AccountServer::Host {
public:
    Host(const std::string& address, std::uint16_t wantedPort, const AccountSettings& settings)
        : secure(!settings.tlsCertificate.empty()),
          service(settings.dataDir, settings.mail),
          server(MakeServer(settings)) {
        using enum AccountOperation;
        for (const auto operation : {CreateUser, SignIn, UpdateProfile, SendVerification, Reload, SignOut}) {
            server->Post(PathOf(operation),
                         [this, operation](const auto& in, auto& out) { Serve(operation, in, out); });
        }
        server->Get("/verify", [this](const auto& in, auto& out) { ServeLink(in, out); });

        // Port 0 becomes a real number only in Bind, and the link below needs it. Binding before
        // the thread starts also means that a failure can throw out of the constructor with no
        // thread left to join.
        Bind(address, wantedPort);
        const std::string ownUrl =
            fmt::format("{}://{}:{}", secure ? "https" : "http", address == "0.0.0.0" ? "127.0.0.1" : address, port);
        // Set before the listener starts, so no request can read it half written. Without a public
        // URL, a wildcard address is replaced by loopback, and such links open only on this
        // machine.
        service.linkStart = (settings.publicUrl.empty() ? ownUrl : settings.publicUrl) + "/verify?token=";
        listener = std::thread([this] {
            server->listen_after_bind();
            // Lets the destructor's wait finish when listening returned before the server was ever
            // seen running.
            ended = true;
        });
    }

    ~Host() {
        // Stopping does nothing until the listener has begun.
        while (!server->is_running() && !ended) std::this_thread::yield();
        server->stop();
        listener.join();
    }

    std::uint16_t Port() const { return port; }

private:
    void Bind(const std::string& address, std::uint16_t wantedPort) {
        // A failed bind need not set errno, for instance when the address cannot be resolved. This
        // value then stands in for a stale one.
        errno = EADDRNOTAVAIL;
        const int bound = wantedPort == 0                             ? server->bind_to_any_port(address)
                          : server->bind_to_port(address, wantedPort) ? wantedPort
                                                                      : -1;
        if (const int reason = errno; bound < 0) {
            throw std::system_error(reason, std::generic_category(),
                                    fmt::format("cannot serve accounts on {}, TCP port {}", address, wantedPort));
        }
        port = static_cast<std::uint16_t>(bound);
    }

    void Serve(AccountOperation operation, const httplib::Request& in, httplib::Response& out) {
        const bool local = IsLoopback(in.remote_addr);
        // Without TLS, passwords and tokens would cross the network in the clear, so only loopback
        // callers go on. This check and the parsing come before the semaphore, so a refused
        // request takes up no place.
        if (!secure && !local) return Refuse(out, 403);
        const auto request = ReadRequest(operation, in);
        if (!request) return Refuse(out, 400);

        hashings.acquire();
        // Gives the place back on each way out, including an exception from Handle. Otherwise four
        // failures would use up all the places and later requests would wait for ever.
        const struct Leave {
            std::counting_semaphore<kHashings>& places;
            ~Leave() { places.release(); }
        } leave{hashings};
        const AccountReply reply = service.Handle(*request, in.remote_addr, std::time(nullptr));
        if (!reply.user) return Refuse(out, 400, reply.error.value_or(AccountError::Failure));
        // Only a local caller learns the real outbox path; others get a general phrase. An empty
        // path stays empty for both.
        Answer(out, 200,
               {{"email", reply.user->email},
                {"displayName", reply.user->displayName},
                {"emailVerified", reply.user->emailVerified},
                {"token", reply.token},
                {"outbox", local || reply.outbox.empty() ? reply.outbox : "outbox/ on the server"}});
    }

    void ServeLink(const httplib::Request& in, httplib::Response& out) {
        // Mail programs look at links with HEAD, which must not use them up.
        if (in.method == "HEAD") return;
        // Verifying uses up the token, so opening the same link again gives 410.
        const bool verified = service.Verify(in.get_param_value("token"), std::time(nullptr));
        out.status = verified ? 200 : 410;
        out.set_content(verified ? fmt::format(kPage, "Your email is verified", "You can log in to Tallykart now.")
                                 : fmt::format(kPage, "This link does not work any more",
                                               "If you opened it before, just log in. If not, register again."),
                        "text/html");
    }

    bool secure;
    AccountService service;
    std::counting_semaphore<kHashings> hashings{kHashings};
    std::unique_ptr<httplib::Server> server;
    std::uint16_t port = 0;
    std::atomic<bool> ended = false;
    std::thread listener;
};

AccountServer::AccountServer(const std::string& address, std::uint16_t port, const AccountSettings& settings)
    : host(std::make_unique<Host>(address, port, settings)) {}

// Defined here because the unique_ptr needs the complete Host to delete it, and the header only
// declares that class.
AccountServer::~AccountServer() = default;

std::uint16_t AccountServer::Port() const { return host->Port(); }

}  // namespace tk::services
