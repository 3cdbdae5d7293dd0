// The notification-service client over a replaceable transport.
#include "platform/services/NotificationClient.h"

#include <cstdint>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/services/HttpPost.h"

namespace services {

namespace {

// HTTP: one POST per call.
class HttpTransport : public NotificationTransport {
public:
    std::optional<std::string> post(const std::string& url, const std::string& jsonBody) override {
        const auto answer = httpPost(url, jsonBody, "application/json");
        if (!answer) return std::nullopt;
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

bool configured(const std::string& host, long port) {
    return host.find_first_not_of(' ') != std::string::npos && port > 0 && port <= 65535;
}

// Posts one call and gives its result code, with the answer for the caller to read more from.
long callService(const std::string& host, long port, const std::string& call, const nlohmann::json& body,
                 nlohmann::json& answer) {
    if (!configured(host, port)) return NotificationNotConfigured;
    auto t = transport();
    if (!t) return NotificationUnavailable;
    std::string h = host;
    while (!h.empty() && h.back() == ' ') h.pop_back();
    const std::string url = "http://" + h + ":" + std::to_string(port) + "/" + call;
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
