/*
 * Posts account requests as JSON through libcurl, one at a time and in order, from a single worker
 * thread. Sending queues a job and hands back a future, which the worker fulfils after the
 * exchange. The mutex guards the queue but is released during network traffic. A stop request
 * wakes an idle worker and also aborts a running transfer.
 */
#include "backends/curl/HttpAccounts.h"

#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include <cmath>

namespace tk::backends {
namespace {

using nlohmann::json;

constexpr long kAnswerSeconds = 25;  // The service may itself be waiting for a mail server.
constexpr std::size_t kMaxAnswerBytes = 16384;

std::string BodyOf(const AccountRequest& request) {
    const json body = {{"email", request.email}, {"password", request.password}, {"displayName", request.displayName}};
    // Invalid UTF-8 is replaced; the default handler would throw.
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The body alone decides, not the HTTP status. Text that is not JSON, or lacks a required user
// field, ends in the default reply; `token` and `outbox` may be absent.
AccountReply ReadAnswer(const std::string& text) try {
    const json answer = json::parse(text);
    if (answer.contains("code")) return {.error = answer.at("code").get<AccountError>()};
    return {.user = AccountUser{answer.at("email"), answer.at("displayName"), answer.at("emailVerified")},
            .token = answer.value("token", ""),
            .outbox = answer.value("outbox", "")};
} catch (const json::exception&) {
    return {};
}

std::size_t Collect(char* data, std::size_t, std::size_t size, void* answer) {
    auto& text = *static_cast<std::string*>(answer);
    // Returning fewer bytes than offered makes libcurl fail the transfer: with 16000 bytes held,
    // another 500 would exceed the limit.
    if (text.size() + size > kMaxAnswerBytes) return 0;
    text.append(data, size);
    return size;
}

int ShouldAbort(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::stop_token*>(stop)->stop_requested() ? 1 : 0;
}

AccountReply Exchange(const AccountEndpoint& endpoint, const AccountRequest& request, const std::stop_token& stop) {
    const bool local = IsLoopback(endpoint.host);
    const std::string url = (local && !endpoint.alwaysTls ? "http://" : "https://") + endpoint.host + ":" +
                            std::to_string(endpoint.port) + PathOf(request.operation);
    const std::string body = BodyOf(request);
    std::string answer;

    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"), curl_slist_free_all);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    CURL* curl = handle.get();
    if (!curl) return {};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    // libcurl keeps only the pointer, so `body` must outlive the transfer, as must `headers`.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    if (!request.token.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BEARER);
        curl_easy_setopt(curl, CURLOPT_XOAUTH2_BEARER, request.token.c_str());
    }
    // A proxy is another machine, and would read what is meant for this one.
    if (local) curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    if (!endpoint.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, endpoint.caFile.c_str());
    // Keeps libcurl from using signals for timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::lround(endpoint.connectSeconds * 1000));
    // Limits the whole transfer, connecting included.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kAnswerSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    // Progress calls are off by default, and without them `ShouldAbort` would never run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ShouldAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);

    if (curl_easy_perform(curl) != CURLE_OK) return {.error = AccountError::NetworkRequestFailed};
    return ReadAnswer(answer);
}

}  // namespace

HttpAccounts::HttpAccounts(AccountEndpoint endpoint) : endpoint(std::move(endpoint)) {}

std::future<AccountReply> HttpAccounts::Send(AccountRequest request) {
    if (!worker.joinable()) worker = std::jthread([this](const std::stop_token& stop) { Work(stop); });
    const std::lock_guard lock(mutex);
    jobs.push_back({std::move(request), {}});
    wake.notify_one();
    // The future is taken under the lock, before the worker can move the job away.
    return jobs.back().reply.get_future();
}

void HttpAccounts::Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    // The wait returns true on a stop if jobs are queued, hence the second test. Jobs left behind
    // break their promises when the queue is destroyed.
    while (wake.wait(lock, stop, [this] { return !jobs.empty(); }) && !stop.stop_requested()) {
        Job job = std::move(jobs.front());
        jobs.pop_front();
        // Callers can go on queueing while the exchange takes its time.
        lock.unlock();
        job.reply.set_value(Exchange(endpoint, job.request, stop));
        lock.lock();
    }
}

}  // namespace tk::backends
