// Posts to outside services: only http and https are spoken, a failure always names its reason,
// an answer larger than any service's is refused instead of being read whole, and the notification
// client takes only an answer with a success status for the service's.
#include "platform/services/HttpPost.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/services/NotificationClient.h"
#include "platform/services/SmsGateway.h"

namespace {

// A one-answer HTTP server on a loopback port: reads the request, answers with a body of `size`
// bytes, or with the status (and any further header lines) and the body given.
class OneAnswerServer {
public:
    explicit OneAnswerServer(std::size_t size) : OneAnswerServer("200 OK", std::string(size, 'x')) {}
    OneAnswerServer(const std::string& status, const std::string& body) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this, status, body] {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string request;
            char buf[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            std::string answer = "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            std::size_t done = 0;
            while (done < answer.size()) {
                const ssize_t n = ::send(c, answer.data() + done, answer.size() - done, MSG_NOSIGNAL);
                if (n <= 0) break;  // the client hung up: it had read enough
                done += static_cast<std::size_t>(n);
            }
            ::close(c);
        });
    }
    ~OneAnswerServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/call"; }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST(HttpPost, AnAnswerLargerThanAnyServicesIsRefused) {
    if (!services::httpAvailable()) GTEST_SKIP() << "this build has no HTTP client";
    {
        OneAnswerServer server(1000);
        ASSERT_NE(server.port(), 0);
        const auto answer = services::httpPost(server.url(), "{}", "application/json");
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->body, std::string(1000, 'x'));
    }
    OneAnswerServer server(services::MaxHttpAnswerBytes + 1);
    ASSERT_NE(server.port(), 0);
    std::string why;
    EXPECT_FALSE(services::httpPost(server.url(), "{}", "application/json", &why).has_value());
    EXPECT_EQ(why, "la respuesta del servicio pasa de 1 MB");
}

TEST(HttpPost, OnlyHttpAndHttpsAreSpokenAndAFailureSaysWhy) {
    if (!services::httpAvailable()) GTEST_SKIP() << "this build has no HTTP client";
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "127.0.0.1/sms"}) {
        std::string why;
        EXPECT_FALSE(services::httpPost(url, "x", "text/plain", &why).has_value()) << url;
        EXPECT_EQ(why, "la dirección debe comenzar por http:// o https://") << url;
    }
}

// The notification service's answer is only one with a success status: an error page or a
// redirection (not followed) whose body reads as a success is not taken for one, so that nothing is
// reported done that the service did not do.
TEST(NotificationClient, OnlyAnAnswerWithASuccessStatusIsTheServicesAnswer) {
    if (!services::httpAvailable()) GTEST_SKIP() << "this build has no HTTP client";
    namespace cli = services::VireoNotificationCli;
    services::setNotificationTransport(nullptr);  // the client's own HTTP
    services::setNotificationPlainHttp([] { return true; });
    struct Case {
        const char* status;
        long result;
    } cases[] = {
        {"200 OK", 0},
        {"500 Internal Server Error", services::NotificationBadAnswer},
        {"302 Found\r\nLocation: http://127.0.0.1:1/otro", services::NotificationBadAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        {
            OneAnswerServer server(c.status, R"({"result":0,"token":"sesion-1"})");
            ASSERT_NE(server.port(), 0);
            std::string token = "0";
            EXPECT_EQ(cli::initSession("127.0.0.1", server.port(), 5, token), c.result);
            EXPECT_EQ(token, c.result == 0 ? "sesion-1" : "0");
        }
        {
            OneAnswerServer server(c.status, R"({"result":0,"registration":44})");
            std::int32_t registration = 0;
            EXPECT_EQ(cli::addUser("127.0.0.1", server.port(), "t", "ANA", "clave", "ana@ejemplo.com", "", "3",
                                   registration),
                      c.result);
            EXPECT_EQ(registration, c.result == 0 ? 44 : 0);
        }
        {
            OneAnswerServer server(c.status, R"({"result":0})");
            EXPECT_EQ(cli::delUser("127.0.0.1", server.port(), "t", 44), c.result);
        }
    }
    services::setNotificationPlainHttp(nullptr);
}

// A gateway that keeps what it is handed.
struct RecordingGateway : services::SmsTransport {
    std::vector<std::string> addresses;
    services::SmsDelivery deliver(const std::string& address, const std::string&) override {
        addresses.push_back(address);
        return {services::SmsDelivery::Result::Delivered, {}};
    }
};

TEST(SmsGateway, TheGatewaysAddressIsAWebAddressOrNothingIsSent) {
    auto gateway = std::make_shared<RecordingGateway>();
    services::setSmsTransport(gateway);
    struct Case {
        const char* address;
        bool sent;
    } cases[] = {
        {"http://pasarela.example/sms", true},
        {"HTTPS://pasarela.example/sms", true},
        {"file:///etc/passwd", false},
        {"ftp://pasarela.example/sms", false},
        {"pasarela.example/sms", false},
    };
    for (const Case& c : cases) {
        gateway->addresses.clear();
        const auto d = services::sendSms(c.address, " | | |cuenta|clave|Hola|4141234567|");
        EXPECT_EQ(d.delivered(), c.sent) << c.address;
        EXPECT_EQ(gateway->addresses.size(), c.sent ? 1u : 0u) << c.address;
        if (!c.sent) {
            EXPECT_EQ(d.result, services::SmsDelivery::Result::Failed);
            EXPECT_EQ(d.reason, std::string("la dirección de la pasarela (") + c.address +
                                    ") debe comenzar por http:// o https://");
        }
    }
    services::setSmsTransport(nullptr);
}

}  // namespace
