// The notification-service client over a replaceable transport.
#include "platform/services/NotificationClient.h"

#include <cstdint>
#include <arpa/inet.h>

#include <cctype>
#include <mutex>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/HttpPost.h"

namespace services {

namespace {

// HTTP: one POST per call. Only an answer with a success status (2xx) is the service's: the body
// of an error page or of a redirection (which is not followed) is not read, whatever it says, and
// the call answers NotificationBadAnswer.
class HttpTransport : public NotificationTransport {
public:
    std::optional<std::string> post(const std::string& url, const std::string& jsonBody) override {
        const auto answer = httpPost(url, jsonBody, "application/json");
        if (!answer) return std::nullopt;
        if (answer->status < 200 || answer->status > 299) return std::string();  // no answer of the service's
        return answer->body;
    }
};

std::mutex transportMutex;
std::shared_ptr<NotificationTransport> transport_;

std::shared_ptr<NotificationTransport> transport() {
    std::lock_guard lock(transportMutex);
    if (!transport_ && httpAvailable()) transport_ = std::make_shared<HttpTransport>();
    return transport_;
}

std::function<bool()> plainHttp_;

bool plainHttp() {
    std::lock_guard lock(transportMutex);
    return plainHttp_ && plainHttp_();
}

std::string withoutBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A host name: labels of letters, digits and hyphens (not at either end), joined by dots.
bool hostName(std::string_view h) {
    if (h.empty() || h.size() > 253) return false;
    std::size_t start = 0;
    while (true) {
        const auto dot = h.find('.', start);
        const std::string_view label = h.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

// The host as it goes into the address: a host name, an IPv4 address, or an IPv6 address in
// brackets; empty when `host` is none of them (a port, a path or a user in it included).
std::string urlHost(const std::string& host) {
    unsigned char address[sizeof(in6_addr)];
    if (::inet_pton(AF_INET6, host.c_str(), address) == 1) return "[" + host + "]";
    if (::inet_pton(AF_INET, host.c_str(), address) == 1 || hostName(host)) return host;
    return {};
}

// Posts one call and gives its result code, with the answer for the caller to read more from.
long callService(const std::string& host, long port, const std::string& call, const nlohmann::json& body,
                 nlohmann::json& answer) {
    const std::string h = withoutBlanks(host);
    if (h.empty() || port == 0) return NotificationNotConfigured;
    // The calls carry the company's and the users' passwords: the address is made of the host and
    // the port alone.
    const std::string where = urlHost(h);
    if (where.empty() || port < 1 || port > 65535) return NotificationBadAddress;
    auto t = transport();
    if (!t) return NotificationUnavailable;
    const std::string url =
        std::string(plainHttp() ? "http://" : "https://") + where + ":" + std::to_string(port) + "/" + call;
    const auto text = t->post(url, body.dump());
    if (!text) return NotificationUnreachable;
    answer = nlohmann::json::parse(*text, nullptr, false);
    if (answer.is_discarded() || !answer.is_object() || !answer.contains("result") ||
        !answer["result"].is_number_integer())
        return NotificationBadAnswer;
    return answer["result"].get<long>();
}

// The registration number an answer carries: a whole number that a LONG holds and that is not 0,
// which stands for "not registered". nullopt for any other answer.
std::optional<std::int32_t> registrationIn(const nlohmann::json& answer) {
    if (!answer.contains("registration") || !answer["registration"].is_number_integer()) return std::nullopt;
    const auto& n = answer["registration"];
    if (n.is_number_unsigned()) {
        const auto v = n.get<std::uint64_t>();
        if (v == 0 || v > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    const auto v = n.get<std::int64_t>();
    if (v <= 0 || v > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

}  // namespace

void setNotificationTransport(std::shared_ptr<NotificationTransport> t) {
    std::lock_guard lock(transportMutex);
    transport_ = std::move(t);
}

void setNotificationPlainHttp(std::function<bool()> plain) {
    std::lock_guard lock(transportMutex);
    plainHttp_ = std::move(plain);
}

namespace VireoNotificationCli {

long registerApp(const std::string& host, long port, const std::string& installation1,
                 const std::string& installation2, const std::string& company, const std::string& application,
                 const std::string& smsUser, const std::string& smsPassword, std::int32_t& registration) {
    nlohmann::json answer;
    const long rc = callService(host, port, "registerApp",
                                {{"installation1", installation1}, {"installation2", installation2},
                                 {"company", company}, {"application", application}, {"smsUser", smsUser},
                                 {"smsPassword", smsPassword}},
                                answer);
    if (rc != 0) return rc;
    const auto number = registrationIn(answer);
    if (!number) return NotificationBadAnswer;
    registration = *number;
    return 0;
}

long initSession(const std::string& host, long port, long appId, std::string& token) {
    nlohmann::json answer;
    const long rc = callService(host, port, "initSession", {{"appId", appId}}, answer);
    if (rc != 0) return rc;
    if (!answer.contains("token") || !answer["token"].is_string()) return NotificationBadAnswer;
    token = answer["token"].get<std::string>().substr(0, 40);  // the session token holds 40 characters
    return 0;
}

long addUser(const std::string& host, long port, const std::string& token, const std::string& user,
             const std::string& password, const std::string& email, const std::string& phone,
             const std::string& profile, std::int32_t& registration) {
    nlohmann::json answer;
    const long rc = callService(host, port, "addUser",
                                {{"token", token}, {"user", user}, {"password", password}, {"email", email},
                                 {"phone", phone}, {"profile", profile}},
                                answer);
    if (rc != 0) return rc;
    const auto number = registrationIn(answer);
    if (!number) return NotificationBadAnswer;
    registration = *number;
    return 0;
}

long changeProfileUser(const std::string& host, long port, const std::string& token, long registration,
                       const std::string& profile) {
    nlohmann::json answer;
    return callService(host, port, "changeProfileUser",
                       {{"token", token}, {"registration", registration}, {"profile", profile}}, answer);
}

long delUser(const std::string& host, long port, const std::string& token, long registration) {
    nlohmann::json answer;
    return callService(host, port, "delUser", {{"token", token}, {"registration", registration}}, answer);
}

}  // namespace VireoNotificationCli

}  // namespace services
