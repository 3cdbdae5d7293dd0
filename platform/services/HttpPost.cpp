// HTTP posts through libcurl.
#include "platform/services/HttpPost.h"

#include <mutex>

#ifdef TEL_HAVE_CURL
#include <curl/curl.h>
#endif

namespace services {

#ifdef TEL_HAVE_CURL
bool httpAvailable() { return true; }

std::optional<HttpAnswer> httpPost(const std::string& url, const std::string& body, const std::string& contentType,
                                   std::string* why) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) {
        if (why) *why = "no se pudo preparar la conexión";
        return std::nullopt;
    }
    HttpAnswer answer;
    const std::string header = "Content-Type: " + contentType;
    curl_slist* headers = curl_slist_append(nullptr, header.c_str());
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* p, size_t size, size_t n, void* out) {
        static_cast<std::string*>(out)->append(p, size * n);
        return size * n;
    });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK || answer.status == 0) {
        if (why) *why = error[0] ? error : curl_easy_strerror(rc);
        return std::nullopt;
    }
    return answer;
}
#else
bool httpAvailable() { return false; }

std::optional<HttpAnswer> httpPost(const std::string&, const std::string&, const std::string&, std::string* why) {
    if (why) *why = "esta instalación no tiene cliente HTTP";
    return std::nullopt;
}
#endif

}  // namespace services
