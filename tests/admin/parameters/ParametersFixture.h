// A fresh database and program folder for the parameters windows (the shell's fixture), with the
// windows, the catalogue windows and the lookups installed, and helpers to fill the tables the
// windows read, to read back what they stored, to stand in for another station and for the
// notification service, and to put small programs in the program folder.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "admin/catalogues/CatalogueWindows.h"
#include "admin/parameters/ParameterWindows.h"
#include "common/Lookups.h"
#include "dictionary/Inventory.h"
#include "dictionary/WorkTables.h"
#include "platform/core/Profile.h"
#include "platform/services/NotificationClient.h"
#include "platform/ui/Messages.h"
#include "tests/admin/catalogues/CatalogueFixture.h"
#include "tests/admin/shell/ShellFixture.h"

namespace paramtest {

using common::DCT;
using common::GLO;

// The notification service as a test plays it: each call is kept (its name and body) and answered
// with the next answer given, or left unanswered when none is left.
struct RecordingTransport : services::NotificationTransport {
    std::vector<std::pair<std::string, std::string>> sent;
    std::deque<std::string> answers;
    std::optional<std::string> post(const std::string& url, const std::string& body) override {
        sent.emplace_back(url.substr(url.rfind('/') + 1), body);
        if (answers.empty()) return std::nullopt;
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.first);
        return out;
    }
};

template <shelltest::Backend B>
class ParametersFixture : public shelltest::ShellFixture<B> {
protected:
    void SetUp() override {
        shelltest::ShellFixture<B>::SetUp();
        if (this->IsSkipped()) return;
        catalogues::installCatalogueWindows();
        common::installLookups();
        calvento::installParameterWindows();
        transport = std::make_shared<RecordingTransport>();
        services::setNotificationTransport(transport);
        ui::printer() = {};
    }
    void TearDown() override {
        services::setNotificationTransport(nullptr);
        ui::printer() = {};
        shelltest::ShellFixture<B>::TearDown();
    }

    // A key of the settings file; "(none)" when it is missing.
    std::string key(const char* section, const char* name) {
        return core::getProfile(this->settingsFile(), section, name, "(none)");
    }
    void put(const char* section, const char* name, const std::string& value) {
        ASSERT_TRUE(core::putProfile(this->settingsFile(), section, name, value));
    }
    void put(const char* name, const std::string& value) { put("Sistemas", name, value); }

    // A station with a fiscal printer, an invoice format and printer and a product code on F1.
    void stationSetUp() {
        put("Impfiscal", "1");
        put("Estacion", "CAJA1");
        put("Copias", "2");
        put("NumItems", "8.2");
        put("NumTotales", "10.2");
        put("ipAddressFiscal", "192.168.0.9");
        put("portFiscal", "9100");
        put("Codenfacfis", "1");
        put("Reportes", "R");
        put("factura", "R\\fac.frb");
        put("impfactura", "Epson");
        put("AF1", "P-1");
    }

    template <typename Rec>
    void addRows(const data::Table<Rec>& t, const std::vector<std::function<void(Rec&)>>& rows) {
        cattest::addRows(t, rows);
    }
    void addProduct(const std::string& code, const std::string& description) {
        addRows<InventML_Record>(InventML, {[&](auto& INV) {
                                     INV.CODPRO = code;
                                     INV.DESCRIP1 = description;
                                 }});
    }
    void addPrinterType(int model, const std::string& name, const std::string& maker) {
        addRows<TiposImpresora_Record>(TiposImpresora, {[&](auto& T) {
                                           T.MODELOIMPFISCAL = static_cast<std::uint8_t>(model);
                                           T.NOMBREIMPFISCAL = name;
                                           T.PAISIMPFISCAL = "Venezuela";
                                           T.FABRICANTE = maker;
                                       }});
    }

    // The first stored row whose key `key` has the values `fill` sets, read on a cleared buffer
    // and left as the test found it.
    template <typename Rec>
    std::optional<Rec> stored(const data::Table<Rec>& t, const char* keyName, std::function<void(Rec&)> fill) {
        data::Access(t).Open();
        data::Access(t).PrepareUse();
        const data::Bytes keep = data::Access(t).SaveBuffer();
        data::file(t).clear();
        fill(data::record(t));
        std::optional<Rec> out;
        if (data::file(t).get(data::Access(t).keyIndex(keyName)) == 0) out = data::record(t);
        data::Access(t).RestoreBuffer(keep);
        data::Access(t).Close();
        return out;
    }
    ParameML_Record company() {
        auto r = stored<ParameML_Record>(ParameML, "KEYPAR01", [](auto& P) { P.CONTROL = 1; });
        EXPECT_TRUE(r.has_value()) << "company row 1";
        return r.value_or(ParameML_Record{});
    }
    ConfigFiscal_Record fiscal() {
        auto r = stored<ConfigFiscal_Record>(ConfigFiscal, "KEYCFI01", [](auto& C) { C.CODIGO = "1"; });
        EXPECT_TRUE(r.has_value()) << "fiscal row 1";
        return r.value_or(ConfigFiscal_Record{});
    }
    std::optional<IGTFCONFIG_Record> igtf() {
        return stored<IGTFCONFIG_Record>(IGTFCONFIG, "KEY01", [](auto& I) { I.CODIGO = 1; });
    }
    std::optional<SecUsuNotify_Record> recipient(const std::string& code) {
        return stored<SecUsuNotify_Record>(SecUsuNotify, "KEYSECN01", [&](auto& S) { S.CODUSER = code; });
    }
    int subscriptions(const std::string& code) {
        data::Access(SecUsuDNotify).Open();
        data::Access(SecUsuDNotify).PrepareUse();
        int n = 0;
        data::Access(SecUsuDNotify).SetOrder(0);
        while (data::Access(SecUsuDNotify).Next() == 0)
            if (data::record(SecUsuDNotify).CODUSER.str() == code) ++n;
        data::Access(SecUsuDNotify).Close();
        return n;
    }
    void addRecipient(const std::string& code, const std::string& name, int registration, int subscriptionRows) {
        addRows<SecUsuNotify_Record>(SecUsuNotify, {[&](auto& S) {
                                         S.CODUSER = code;
                                         S.DESCRIP = name;
                                         S.NROREGISTRO = registration;
                                     }});
        std::vector<std::function<void(SecUsuDNotify_Record&)>> rows;
        for (int i = 1; i <= subscriptionRows; ++i)
            rows.push_back([code, i](auto& D) {
                D.CODUSER = code;
                D.TIPOMODULO = "VENTAS";
                D.NROSUSCRIPCION = i;
            });
        addRows<SecUsuDNotify_Record>(SecUsuDNotify, rows);
    }

    // Changes a stored row in place (the row `fill` names by key `keyName`).
    template <typename Rec>
    void change(const data::Table<Rec>& t, const char* keyName, std::function<void(Rec&)> fill,
                std::function<void(Rec&)> edit) {
        data::Access(t).Open();
        data::Access(t).PrepareUse();
        data::file(t).clear();
        fill(data::record(t));
        ASSERT_EQ(data::file(t).get(data::Access(t).keyIndex(keyName)), 0);
        edit(data::record(t));
        ASSERT_EQ(data::file(t).put(), 0);
        data::Access(t).Close();
    }
    void changeFiscal(std::function<void(ConfigFiscal_Record&)> edit) {
        change<ConfigFiscal_Record>(ConfigFiscal, "KEYCFI01", [](auto& C) { C.CODIGO = "1"; }, edit);
    }
    void changeCompany(std::function<void(ParameML_Record&)> edit) {
        change<ParameML_Record>(ParameML, "KEYPAR01", [](auto& P) { P.CONTROL = 1; }, edit);
    }

    // Another station changes company row 1 through its own connection and objects.
    void otherStationChangesCompany(std::function<void(ParameML_Record&)> change) {
        std::thread other([&] {
            data::ThreadTables tables;
            data::Relate(ParameML).Open();
            data::file(ParameML).clear();
            data::record(ParameML).CONTROL = 1;
            EXPECT_EQ(data::Access(ParameML).FetchQuiet("KEYPAR01"), 0);
            change(data::record(ParameML));
            EXPECT_EQ(data::file(ParameML).put(), 0);
            data::Relate(ParameML).Close();
        });
        other.join();
    }

    // Another station does `work` through its own connection and objects.
    void otherStation(const std::function<void()>& work) {
        std::thread other([&] {
            data::ThreadTables tables;
            work();
        });
        other.join();
    }

    // What another station finds stored now: `read` run on a thread with its own tables and connection
    // (the window's buffers and the rows it read stay as they are).
    template <typename F>
    auto elsewhere(F read) {
        decltype(read()) out{};
        std::thread other([&] {
            data::ThreadTables tables;
            out = read();
        });
        other.join();
        return out;
    }

    // The settings file can no longer be written (a folder stands where it goes, the file kept
    // aside), and then can again, as it was.
    std::filesystem::path asideFile() const { return this->folder() / "settings-aside"; }
    void blockSettings() {
        std::filesystem::rename(this->settingsFile(), asideFile());
        std::filesystem::create_directory(this->settingsFile());
    }
    void unblockSettings() {
        std::filesystem::remove(this->settingsFile());
        std::filesystem::rename(asideFile(), this->settingsFile());
    }

    // A program of the program folder that writes each of its arguments on a line of `output`.
    void program(const std::string& name, const std::string& output) {
        const auto path = this->folder() / name;
        std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$(dirname \"$0\")/"
                            << output << "\"\n";
        ::chmod(path.c_str(), 0755);
    }
    // The lines a program wrote (it is not waited for: given a moment to write).
    std::vector<std::string> linesOf(const std::string& output, std::size_t expected) {
        std::vector<std::string> lines;
        for (int i = 0; i < 300 && lines.size() < expected; ++i) {
            ::usleep(10000);
            lines.clear();
            std::ifstream in(this->folder() / output);
            for (std::string l; std::getline(in, l);) lines.push_back(l);
        }
        return lines;
    }

    // The text a control shows, without trailing blanks.
    static std::string shown(ui::Window& w, const char* control) {
        std::string s = w.shownText(control);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        while (!s.empty() && s.front() == ' ') s.erase(0, 1);
        return s;
    }

    std::shared_ptr<RecordingTransport> transport;
};

}  // namespace paramtest
