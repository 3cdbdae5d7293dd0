// One HTTP POST to an outside service, with short time-outs so that a service that does not
// answer never hangs a window. The services' clients (notifications, text messages) post through it.
#pragma once

#include <optional>
#include <string>

namespace services {

struct HttpAnswer {
    long status = 0;   // the HTTP status
    std::string body;  // the answer's body
};

// Posts `body` to `url`; nullopt when the service did not answer, with the reason in `why`.
std::optional<HttpAnswer> httpPost(const std::string& url, const std::string& body, const std::string& contentType,
                                   std::string* why = nullptr);
// Whether this build can post at all (it has an HTTP client).
bool httpAvailable();

}  // namespace services
