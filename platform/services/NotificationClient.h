// The notification-service client (VireoNotificationCli): registers the installation, opens a
// session, and adds, updates and removes the recipients of notifications. Each call returns 0 for
// success or an error code that the caller shows. The service's wire protocol is ours: a JSON
// request posted to https://host:port/<call> (http only where the installation says so), answered
// by a JSON object whose "result" is the code. The transport is replaceable; with no host or port
// configured every call answers NotificationNotConfigured, and with a host that is not a plain host
// name or address or a port outside 1-65535 NotificationBadAddress, without touching the network.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace services {

// Error codes of the client itself (the service's own codes pass through as it sends them).
inline constexpr long NotificationNotConfigured = 900;  // no host or port
inline constexpr long NotificationUnreachable = 901;    // the service did not answer
inline constexpr long NotificationBadAnswer = 902;      // the answer was not understood (a registration
                                                        // number not from 1 to 2147483647 among them,
                                                        // and any HTTP status other than 2xx)
inline constexpr long NotificationUnavailable = 903;    // this build has no transport
inline constexpr long NotificationBadAddress = 904;     // a host or a port that is not one

// How requests reach the service.
class NotificationTransport {
public:
    virtual ~NotificationTransport() = default;
    // Posts a JSON text to `url`; the answer's body, or nullopt when the service did not answer.
    virtual std::optional<std::string> post(const std::string& url, const std::string& jsonBody) = 0;
};

// The transport in use (HTTP through libcurl by default, when built with it); null restores it.
void setNotificationTransport(std::shared_ptr<NotificationTransport> transport);

// Whether the installation reaches the service over plain http instead of https: asked at every
// call (the program reads its settings there); unset or null, https.
void setNotificationPlainHttp(std::function<bool()> plain);

namespace VireoNotificationCli {

// Registers the installation; on 0 `registration` holds the number the service gave it.
long registerApp(const std::string& host, long port, const std::string& installation1,
                 const std::string& installation2, const std::string& company, const std::string& application,
                 const std::string& smsUser, const std::string& smsPassword, std::int32_t& registration);
// Opens a session for registration `appId`; on 0 `token` holds the session token.
long initSession(const std::string& host, long port, long appId, std::string& token);
// Registers a recipient; on 0 `registration` holds the recipient's number.
long addUser(const std::string& host, long port, const std::string& token, const std::string& user,
             const std::string& password, const std::string& email, const std::string& phone,
             const std::string& profile, std::int32_t& registration);
long changeProfileUser(const std::string& host, long port, const std::string& token, long registration,
                       const std::string& profile);
long delUser(const std::string& host, long port, const std::string& token, long registration);

}  // namespace VireoNotificationCli

}  // namespace services
