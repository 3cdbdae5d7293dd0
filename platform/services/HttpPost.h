// One HTTP POST to an outside service, with short time-outs so that a service that does not
// answer never hangs a window. The services' clients (notifications, text messages) post through it.
// Only http and https are spoken, certificates are verified, redirections are not followed, and an
// answer is read up to a size no service needs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

struct HttpAnswer {
    long status = 0;   // the HTTP status
    std::string body;  // the answer's body
};

// The largest answer read: the services answer with a few hundred bytes of JSON or text, so an
// answer beyond this is refused rather than held in memory whole.
inline constexpr std::size_t MaxHttpAnswerBytes = 1024 * 1024;

// Whether `url` is a web address: it begins with "http://" or "https://" (in any case).
bool isWebAddress(std::string_view url);

// Posts `body` to `url`; nullopt when the service did not answer, when `url` is not a web address
// or when the answer is larger than MaxHttpAnswerBytes, with the reason in `why`.
std::optional<HttpAnswer> httpPost(const std::string& url, const std::string& body, const std::string& contentType,
                                   std::string* why = nullptr);
// Whether this build can post at all (it has an HTTP client).
bool httpAvailable();

}  // namespace services
