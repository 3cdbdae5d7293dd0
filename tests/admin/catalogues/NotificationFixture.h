// The notification windows' fixture: the company registered with the notification service and a
// session open, an event catalogue, a recipient with subscriptions, and a transport that records
// every request the client sends and answers each call as the test says.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "admin/catalogues/NotificationWindows.h"
#include "dictionary/Security.h"
#include "platform/services/NotificationClient.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

namespace cattest {

// Keeps each request (the call's name and its JSON body) and answers by call name; a call the
// test gave no answer for is answered as the service does on success.
struct RecordingTransport : services::NotificationTransport {
    struct Request {
        std::string call;
        nlohmann::json body;
    };
    std::vector<Request> requests;
    std::map<std::string, std::string> answers;
    std::optional<std::string> post(const std::string& url, const std::string& body) override {
        const std::string call = url.substr(url.rfind('/') + 1);
        requests.push_back({call, nlohmann::json::parse(body)});
        auto it = answers.find(call);
        if (it != answers.end()) return it->second;
        return call == "addUser" ? R"({"result":0,"registration":1})" : R"({"result":0})";
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& r : requests) out.push_back(r.call);
        return out;
    }
};

struct Event {
    const char* module;
    int number;
    const char* text;
};

template <testsupport::Backend Db>
class NotificationFixture : public shelltest::ShellFixture<Db> {
protected:
    void SetUp() override {
        shelltest::ShellFixture<Db>::SetUp();
        if (this->IsSkipped()) return;
        transport = std::make_shared<RecordingTransport>();
        services::setNotificationTransport(transport);
        this->seedCompany([](ParameML_Record& PAR) {
            PAR.ACTIVARVIREOINSPECTOR = 1;
            PAR.IDVIREOINSPECTOR = 77;
        });
        loadCompany();
        common::DCT.HOSTNOTIFY = "avisos.local";
        common::DCT.PUERTONOTIFY = 8080;
        common::DCT.TOKENVIREOINSPECTOR = "tok-123";
        addEvents({{"BANCOS", 3, "Cheque devuelto"},
                   {"VENTAS", 1, "Venta por debajo del costo"},
                   {"VENTAS", 2, "Venta anulada"},
                   {"COMPRAS", 5, "Compra sin orden"},
                   {"TABLAS", 7, "Cliente eliminado"}});
    }
    void TearDown() override {
        services::setNotificationTransport(nullptr);
        shelltest::ShellFixture<Db>::TearDown();
    }

    // Company row 1 in its buffer, as the company parameters window holds it.
    void loadCompany() {
        data::Access(ParameML).Open();
        data::file(ParameML).clear();
        data::record(ParameML).CONTROL = 1;
        ASSERT_EQ(data::Access(ParameML).FetchQuiet("KEYPAR01"), 0);
        data::Access(ParameML).Close();
    }

    void addEvents(const std::vector<Event>& events) {
        std::vector<std::function<void(SecUsuBNotify_Record&)>> rows;
        for (const auto& e : events)
            rows.push_back([e](SecUsuBNotify_Record& B) {
                B.TIPOMODULO = e.module;
                B.NROSUSCRIPCION = e.number;
                B.EVENTOSUSCRIPCION = e.text;
            });
        addRows<SecUsuBNotify_Record>(SecUsuBNotify, rows);
    }

    void subscribe(const std::string& user, const std::vector<Event>& events) {
        std::vector<std::function<void(SecUsuDNotify_Record&)>> rows;
        for (const auto& e : events)
            rows.push_back([user, e](SecUsuDNotify_Record& D) {
                D.CODUSER = user;
                D.TIPOMODULO = e.module;
                D.NROSUSCRIPCION = e.number;
                D.EVENTOSUSCRIPCION = e.text;
            });
        addRows<SecUsuDNotify_Record>(SecUsuDNotify, rows);
    }

    // A recipient stored and read into its buffer, as the recipients list hands it to its form.
    void recipient(const std::string& code, int registration = 0) {
        addRows<SecUsuNotify_Record>(SecUsuNotify, {[&](SecUsuNotify_Record& N) {
                                         N.CODUSER = code;
                                         N.DESCRIP = "Usuaria " + code;
                                         N.CLAVE = "avisos9";
                                         N.CORREOUSU = "ana@ejemplo.com";
                                         N.MEDIA_EMAIL = 1;
                                         N.NROREGISTRO = registration;
                                     }});
        readRecipient(code);
    }
    void readRecipient(const std::string& code) {
        data::Access(SecUsuNotify).Open();
        data::file(SecUsuNotify).clear();
        data::record(SecUsuNotify).CODUSER = code;
        ASSERT_EQ(data::Access(SecUsuNotify).FetchQuiet("KEYSECN01"), 0);
        data::Access(SecUsuNotify).Close();
    }

    // The stored recipient (nullopt when there is none).
    std::optional<SecUsuNotify_Record> stored(const std::string& code) {
        for (const auto& r : storedRows(SecUsuNotify))
            if (r.CODUSER.str() == code) return r;
        return std::nullopt;
    }
    // The stored subscriptions as "user module number" lines, in key order.
    std::vector<std::string> subscriptions() {
        std::vector<std::string> out;
        for (const auto& r : storedRows(SecUsuDNotify))
            out.push_back(r.CODUSER.str() + " " + r.TIPOMODULO.str() + " " +
                          std::to_string(static_cast<int>(r.NROSUSCRIPCION)));
        return out;
    }

    // Another station does `work` through its own connection and objects.
    void otherStation(const std::function<void()>& work) {
        std::thread other([&] {
            data::ThreadTables tables;
            work();
        });
        other.join();
    }
    // ... changes or deletes a stored recipient.
    void otherStationChangesRecipient(const std::string& code, std::function<void(SecUsuNotify_Record&)> change) {
        otherStation([&] {
            data::Access(SecUsuNotify).Open();
            data::file(SecUsuNotify).clear();
            data::record(SecUsuNotify).CODUSER = code;
            ASSERT_EQ(data::Access(SecUsuNotify).FetchQuiet("KEYSECN01"), 0);
            if (change) {
                change(data::record(SecUsuNotify));
                EXPECT_EQ(data::file(SecUsuNotify).put(), 0);
            } else {
                EXPECT_EQ(data::file(SecUsuNotify).remove(), 0);
            }
            data::Access(SecUsuNotify).Close();
        });
    }

    // The form over the recipient in the buffer, its table open and the recipient read as the
    // recipients list leaves them.
    void open(int request) {
        data::Access(SecUsuNotify).Open();
        if (request != core::InsertRecord) {
            EXPECT_EQ(data::Access(SecUsuNotify).FetchQuiet("KEYSECN01"), 0);
        }
        core::GLOBALREQUEST = request;
        catalogues::Update_USU_NotiFy();
        data::Access(SecUsuNotify).Close();
    }

    std::shared_ptr<RecordingTransport> transport;
};

using NotificationTest = NotificationFixture<testsupport::Backend::Sqlite>;

}  // namespace cattest
