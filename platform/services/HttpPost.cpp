// HTTP posts through libcurl.
#include "platform/services/HttpPost.h"

#include <cctype>
#include <mutex>

#ifdef TEL_HAVE_CURL
#include <curl/curl.h>
#endif

namespace services {

bool isWebAddress(std::string_view url) {
    auto startsWith = [url](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

#ifdef TEL_HAVE_CURL
bool httpAvailable() { return true; }

std::optional<HttpAnswer> httpPost(const std::string& url, const std::string& body, const std::string& contentType,
                                   std::string* why) {
    if (!isWebAddress(url)) {
        if (why) *why = "la dirección debe comenzar por http:// o https://";
        return std::nullopt;
    }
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
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // The answer, read up to its limit: a longer one stops the transfer.
    struct Reading {
        std::string* body;
        bool tooLarge = false;
    } reading{&answer.body};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* p, size_t size, size_t n, void* out) -> size_t {
        auto* r = static_cast<Reading*>(out);
        if (r->body->size() + size * n > MaxHttpAnswerBytes) {
            r->tooLarge = true;
            return 0;
        }
        r->body->append(p, size * n);
        return size * n;
    });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reading);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (reading.tooLarge) {
        if (why) *why = "la respuesta del servicio pasa de " + std::to_string(MaxHttpAnswerBytes / (1024 * 1024)) + " MB";
        return std::nullopt;
    }
    if (rc != CURLE_OK || answer.status == 0) {
        if (why) {
            if (rc == CURLE_OK) *why = "el servicio no dio una respuesta HTTP";
            else *why = error[0] ? error : curl_easy_strerror(rc);
        }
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
