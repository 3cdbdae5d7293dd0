// Text messages handed to the gateway over a replaceable transport.
#include "platform/services/SmsGateway.h"

#include <mutex>

#include "platform/services/HttpPost.h"

namespace services {

namespace {

// The line posted as plain text; any 2xx answer means the gateway took it.
class HttpSmsTransport : public SmsTransport {
public:
    SmsDelivery deliver(const std::string& address, const std::string& line) override {
        SmsDelivery d;
        std::string why;
        const auto answer = httpPost(address, line, "text/plain; charset=utf-8", &why);
        if (!answer) {
            d.reason = why;
        } else if (answer->status < 200 || answer->status > 299) {
            d.reason = "la pasarela respondió " + std::to_string(answer->status);
        } else {
            d.result = SmsDelivery::Result::Delivered;
        }
        return d;
    }
};

std::mutex transportMutex;
std::shared_ptr<SmsTransport> transport_;

std::shared_ptr<SmsTransport> transport() {
    std::lock_guard lock(transportMutex);
    if (!transport_) transport_ = std::make_shared<HttpSmsTransport>();
    return transport_;
}

}  // namespace

void setSmsTransport(std::shared_ptr<SmsTransport> t) {
    std::lock_guard lock(transportMutex);
    transport_ = std::move(t);
}

SmsDelivery sendSms(const std::string& address, const std::string& line) {
    if (address.find_first_not_of(' ') == std::string::npos) {
        SmsDelivery d;
        d.result = SmsDelivery::Result::NotConfigured;
        return d;
    }
    // The gateway is a web service: any other address (a file, another protocol) is refused
    // before the line, which carries the account's password, goes anywhere.
    if (!isWebAddress(address)) {
        SmsDelivery d;
        d.reason = "la dirección de la pasarela (" + address + ") debe comenzar por http:// o https://";
        return d;
    }
    return transport()->deliver(address, line);
}

}  // namespace services
