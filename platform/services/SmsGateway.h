// The gateway that sends text messages: an outside service that receives one text line per
// message. The line goes to the gateway's address (a web address) through a replaceable transport,
// an HTTP POST of the line by default. With no address configured nothing is sent.
#pragma once

#include <memory>
#include <string>

namespace services {

// What became of a line handed to the gateway.
struct SmsDelivery {
    enum class Result { Delivered, NotConfigured, Failed } result = Result::Failed;
    std::string reason;  // why it failed (the transport's words)
    bool delivered() const { return result == Result::Delivered; }
};

// How lines reach the gateway.
class SmsTransport {
public:
    virtual ~SmsTransport() = default;
    // Hands `line` to the gateway at `address`.
    virtual SmsDelivery deliver(const std::string& address, const std::string& line) = 0;
};

// The transport in use (HTTP by default); null restores the default.
void setSmsTransport(std::shared_ptr<SmsTransport> transport);

// Hands one line to the gateway at `address`; a blank address sends nothing (NotConfigured), and
// one that is not an http or https address neither (Failed, saying so).
SmsDelivery sendSms(const std::string& address, const std::string& line);

}  // namespace services
