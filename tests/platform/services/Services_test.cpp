// The notification client over its transport, the fiscal-printer library and the report
// formatter's style.
#include <gtest/gtest.h>

#include "platform/services/FiscalPrinter.h"
#include "platform/services/NotificationClient.h"
#include "platform/services/Procedures.h"
#include "platform/services/ReportFormatter.h"
#include "platform/ui/HeadlessScreen.h"

namespace {

// A transport that answers what the test says and keeps what it was sent.
struct FakeTransport : services::NotificationTransport {
    // This is the answer post gives to every call. Left empty, each call looks like a service that
    // cannot be reached, which the last check of the second test relies on.
    std::optional<std::string> answer;
    // Each (url, body) pair is kept in call order. The tests check that this list is empty to show
    // that a refused address never reached the transport.
    std::vector<std::pair<std::string, std::string>> sent;
    std::optional<std::string> post(const std::string& url, const std::string& body) override {
        // The call is recorded before the answer is returned, so a call whose answer is then
        // refused still shows up in sent.
        sent.emplace_back(url, body);
        return answer;
    }
};

TEST(NotificationClient, WithoutHostOrPortNoCallIsMade) {
    auto t = std::make_shared<FakeTransport>();
    // An empty host and a zero port each return NotificationNotConfigured before the transport is
    // touched, so nothing is sent and the token keeps the "x" it had before the call.
    services::setNotificationTransport(t);
    std::string token = "x";
    EXPECT_EQ(services::VireoNotificationCli::initSession("", 8080, 5, token), services::NotificationNotConfigured);
    EXPECT_EQ(services::VireoNotificationCli::initSession("avisos", 0, 5, token), services::NotificationNotConfigured);
    EXPECT_TRUE(t->sent.empty());
    EXPECT_EQ(token, "x");
    // The client uses one transport for the whole process, so each test puts nullptr back here to
    // keep later tests from posting into a fake they no longer own.
    services::setNotificationTransport(nullptr);
}

// One fake answer per call. The "result" field of a JSON answer becomes the return code, a body
// that is not JSON gives NotificationBadAnswer, and no answer at all gives
// NotificationUnreachable.
TEST(NotificationClient, AnswersAreTheServicesCodesAndFillTheirResults) {
    auto t = std::make_shared<FakeTransport>();
    services::setNotificationTransport(t);
    std::string token;
    t->answer = R"({"result":0,"token":"abc123"})";
    // The trailing space in the host is trimmed away, since the URL checked below has none.
    EXPECT_EQ(services::VireoNotificationCli::initSession("avisos.local ", 8080, 5, token), 0);
    EXPECT_EQ(token, "abc123");
    EXPECT_EQ(t->sent.at(0).first, "https://avisos.local:8080/initSession");
    // The application id travels in the JSON body, not in the URL.
    EXPECT_NE(t->sent.at(0).second.find("\"appId\":5"), std::string::npos);
    t->answer = R"({"result":7})";
    // A nonzero result from the service is passed through unchanged: 7 comes back as 7.
    EXPECT_EQ(services::VireoNotificationCli::delUser("avisos.local", 8080, "abc123", 12), 7);
    t->answer = "no es json";
    std::int32_t registration = 0;
    EXPECT_EQ(services::VireoNotificationCli::registerApp("h", 1, "a", "b", "Empresa", "12", "u", "p", registration),
              services::NotificationBadAnswer);
    // With the answer reset, post returns nothing, and the client reports that as
    // NotificationUnreachable.
    t->answer.reset();
    EXPECT_EQ(services::VireoNotificationCli::changeProfileUser("h", 1, "t", 3, "perfil"),
              services::NotificationUnreachable);
    services::setNotificationTransport(nullptr);
}

// A registration number is kept in a LONG where 0 means "not registered": an answer that field
// cannot hold as a registration is not understood, and leaves the number as it was.
TEST(NotificationClient, ARegistrationNumberOutsideItsFieldIsNotUnderstood) {
    namespace cli = services::VireoNotificationCli;
    auto t = std::make_shared<FakeTransport>();
    services::setNotificationTransport(t);
    struct Case {
        const char* number;
        long result;
        std::int32_t kept;
    };
    // The accepted registrations run from 1 to 2147483647. 2147483648 and 4294967297 do not fit an
    // int32, 0 means "not registered", and -3 and 12.5 are not positive whole numbers. Each
    // refused case must leave the 44 set before the call.
    const Case cases[] = {
        {"2147483647", 0, 2147483647}, {"1", 0, 1},
        {"4294967297", services::NotificationBadAnswer, 44}, {"2147483648", services::NotificationBadAnswer, 44},
        {"0", services::NotificationBadAnswer, 44}, {"-3", services::NotificationBadAnswer, 44},
        {"12.5", services::NotificationBadAnswer, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The JSON is built as raw text so the number reaches the client exactly as written, sign
        // and decimal point included.
        t->answer = std::string(R"({"result":0,"registration":)") + c.number + "}";
        // Both outputs start at 44 on each pass, so a refused answer shows up as an untouched 44.
        std::int32_t app = 44, user = 44;
        EXPECT_EQ(cli::registerApp("h", 1, "a", "b", "Empresa", "12", "u", "p", app), c.result);
        EXPECT_EQ(app, c.kept);
        // addUser reads its registration number under the same rule as registerApp, so both calls
        // share one expectation.
        EXPECT_EQ(cli::addUser("h", 1, "t", "ANA", "x", "a@b.c", "", "3", user), c.result);
        EXPECT_EQ(user, c.kept);
    }
    services::setNotificationTransport(nullptr);
}

// The service gets the company's and the users' passwords: the host is a host name or an address
// and nothing more (a port or a path in it would send them elsewhere), the port lies in 1-65535,
// and the call goes over https unless the installation's settings ask for plain http.
TEST(NotificationClient, OnlyAHostAndAPortMakeTheAddressAndHttpsIsTheDefault) {
    auto t = std::make_shared<FakeTransport>();
    services::setNotificationTransport(t);
    t->answer = R"({"result":0,"token":"abc123"})";
    // Accepted hosts are trimmed of spaces, and a bare IPv6 address is put in brackets in the URL
    // ("::1" becomes "[::1]"). NotificationBadAddress is returned for a port, path, user part,
    // space, leading hyphen, empty label or brackets in the host, and for a port outside 1-65535.
    // It is returned before any post.
    struct Case {
        const char* host;
        long port;
        long code;
        const char* url;  // where the call goes, when it goes
    } cases[] = {
        {"avisos.local", 8080, 0, "https://avisos.local:8080/initSession"},
        {" avisos-1.empresa.com.ve ", 443, 0, "https://avisos-1.empresa.com.ve:443/initSession"},
        {"127.0.0.1", 65535, 0, "https://127.0.0.1:65535/initSession"},
        {"::1", 1, 0, "https://[::1]:1/initSession"},
        {"127.0.0.1:18931/hijack?x=", 8080, services::NotificationBadAddress, nullptr},
        {"avisos.local/x", 8080, services::NotificationBadAddress, nullptr},
        {"ana@avisos.local", 8080, services::NotificationBadAddress, nullptr},
        {"avisos local", 8080, services::NotificationBadAddress, nullptr},
        {"-avisos.local", 8080, services::NotificationBadAddress, nullptr},
        {"avisos..local", 8080, services::NotificationBadAddress, nullptr},
        {"[::1]", 8080, services::NotificationBadAddress, nullptr},
        {"avisos.local", 65536, services::NotificationBadAddress, nullptr},
        {"avisos.local", -80, services::NotificationBadAddress, nullptr},
        {"", 8080, services::NotificationNotConfigured, nullptr},
        {"avisos.local", 0, services::NotificationNotConfigured, nullptr},
    };
    for (const Case& c : cases) {
        // sent is cleared for each case, so the size check below counts only this case's call.
        t->sent.clear();
        std::string token;
        EXPECT_EQ(services::VireoNotificationCli::initSession(c.host, c.port, 5, token), c.code) << c.host;
        // A null url marks a case that must be refused before anything is posted.
        if (c.url) {
            ASSERT_EQ(t->sent.size(), 1u) << c.host;
            EXPECT_EQ(t->sent[0].first, c.url);
        } else {
            EXPECT_TRUE(t->sent.empty()) << c.host << " was called";
        }
    }
    // plain http only where the installation says so
    services::setNotificationPlainHttp([] { return true; });
    t->sent.clear();
    std::string token;
    // With the plain-http setting answering true, the same host and port now give an http URL.
    EXPECT_EQ(services::VireoNotificationCli::initSession("avisos.local", 8080, 5, token), 0);
    EXPECT_EQ(t->sent.at(0).first, "http://avisos.local:8080/initSession");
    // The setting is cleared so the https default holds for the tests that follow.
    services::setNotificationPlainHttp(nullptr);
    services::setNotificationTransport(nullptr);
}

// With no driver set, the call returns NoFiscalPrinterAnswer. Once a driver is set, the command
// string reaches it unchanged, and its 150-character reply comes back cut to 99 characters.
TEST(FiscalPrinter, TheLibrarysAnswerIsKeptUpTo99Characters) {
    EXPECT_EQ(services::_IfReportesFiscales("40|1|3|0|1|8|Z1|X|1|58\r"), services::NoFiscalPrinterAnswer);
    std::string seen;
    // The driver captures seen by reference, so it must be removed before seen goes out of scope.
    services::setFiscalReportDriver([&seen](const std::string& r) {
        seen = r;
        return std::string(150, 'r');
    });
    EXPECT_EQ(services::_IfReportesFiscales("40|1|3|0|1|8|Z1|Z|1|58\r").size(), 99u);
    EXPECT_EQ(seen, "40|1|3|0|1|8|Z1|Z|1|58\r");
    // An empty function restores the no-driver state that the first check relied on.
    services::setFiscalReportDriver({});
}

TEST(ReportFormatter, TheStyleRegistersItsThirtySevenToolIcons) {
    services::ReportStyle style;
    // Only the count, the first icon pair and the last icon's file name are pinned; the icons in
    // between are not checked one by one.
    ASSERT_EQ(style.icons().size(), 37u);
    EXPECT_EQ(style.icons().front(), (std::pair<std::string, std::string>{"AlignBoth", "~b_AlignBoth.ICO"}));
    EXPECT_EQ(style.icons().back().second, "~b_Select.ICO");
    EXPECT_EQ(style.backgroundColor(), 0xFFFFF0);
    EXPECT_EQ(style.windowBackground(), "~FRBwinback.gif");
}

}  // namespace
