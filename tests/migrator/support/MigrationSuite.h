// The migration run end to end, through the headless screen, on a real database: a legacy folder
// written with the test writer is copied by the 58 steps; the tests look at the SQL rows, the
// messages, the progress and status texts, the account shown at the end and the log.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <regex>

#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Configuration.h"
#include "dictionary/Documents.h"
#include "dictionary/FiscalCatalogues.h"
#include "dictionary/Security.h"
#include "migrator/PasswordHash.h"
#include "tests/migrator/support/MigrationFixture.h"
#include "tests/support/FaultyConnection.h"

namespace trevaldo::testing {

inline core::Decimal dec(const char* text) {
    return *core::Decimal::parse(text);
}

inline Zonas_Tps_Record zona(const char* code, const char* name) {
    auto r = cleared(Zonas_Tps);
    r.CODZON = code;
    r.NOMBRE = name;
    return r;
}
inline TiposMoneda_Tps_Record moneda(const char* code, const char* factor) {
    auto r = cleared(TiposMoneda_Tps);
    r.CODIGO = code;
    r.FACTORCAMBIO = dec(factor);
    return r;
}
inline EntidadGeo1_Tps_Record entidad(const char* name) {
    auto r = cleared(EntidadGeo1_Tps);
    r.NOMBREEGEO1 = name;
    return r;
}
inline ParameML_Tps_Record empresa(int control) {
    auto r = cleared(ParameML_Tps);
    satisfyRules(ParameML_Tps, r);
    r.CONTROL = control;
    r.NOMBRE = "Empresa " + std::to_string(control);
    r.NROFAC_CONFIN = 1000.0 + control + 0.25;
    return r;
}
inline CpdocuML_Tps_Record documento(const char* control) {
    auto r = cleared(CpdocuML_Tps);
    satisfyRules(CpdocuML_Tps, r);
    r.CONTROL = control;
    r.NOMBRE = "Cliente de " + std::string(control);
    return r;
}
inline DetMovML_Tps_Record linea(const char* control, const char* fechora, const char* comision) {
    auto r = cleared(DetMovML_Tps);
    satisfyRules(DetMovML_Tps, r);
    r.CONTROL = control;
    r.FECHORA = fechora;
    r.PORCOMISION = dec(comision);
    return r;
}

inline EntidadGeo2_Tps_Record entidad2(const char* parent, const char* name) {
    auto r = cleared(EntidadGeo2_Tps);
    r.NOMBREEGEO1 = parent;
    r.NOMBREEGEO2 = name;
    return r;
}

// The lines of a log that hold `what`.
inline std::vector<std::string> linesWith(const std::string& log, const std::string& what) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        if (line.find(what) != std::string::npos) out.push_back(line);
        start = end + 1;
    }
    return out;
}

template <typename B>
class MigrationRun : public Migration<B> {
protected:
    // Companies, users, zones (one with a blank code), currencies, tax forms with their groups,
    // geographic entities without a key, document headers and lines; 8 tables hold records.
    static constexpr int RepresentativeCopies = 8;
    void writeRepresentativeFolder() {
        auto p1 = empresa(1), p2 = empresa(2), p3 = empresa(3);
        p1.REDONDEO = 7;
        p1.PVPMENOR = 0;
        p1.PRECIOVENTAD = 4;
        p2.DESAMP01 = 0;  // a line length outside 2 .. 80: the company is not added
        p3.REDONDEO = 2;
        p3.PVPMENOR = 3;
        p3.PRECIOVENTAD = 2;
        this->legacy->write(ParameML_Tps, {p3, p1, p2});

        auto admin = cleared(SecUsuML_Tps);
        satisfyRules(SecUsuML_Tps, admin);
        admin.CODUSER = "ADMIN";
        admin.DESCRIP = "Administrador";
        admin.CLAVE = "secreto";
        admin.ACCRES = "Caracas";
        admin.ACCADMYUX = 1;
        this->legacy->write(SecUsuML_Tps, {admin});

        this->legacy->write(Zonas_Tps, {zona("02", "Oriente"), zona("", "Sin zona"), zona("01", "Centro")});
        this->legacy->write(TiposMoneda_Tps,
                            {moneda("USD", "99999.99"), moneda("EUR", "-12.50"), moneda("BS", "0")});

        auto f1 = cleared(FormaSeniat_Tps), f2 = cleared(FormaSeniat_Tps);
        f1.ANIOF = 2023;
        f1.MESF = 2;
        f1.F30EXCBASEIMPONIBLE = dec("1234567890.12");
        f2.ANIOF = 2023;
        f2.MESF = 1;
        f2.F30DEVCREDITOFISCAL = dec("-5.5");
        this->legacy->write(FormaSeniat_Tps, {f1, f2});

        this->legacy->write(EntidadGeo1_Tps, {entidad("ZULIA"), entidad("ARAGUA"), entidad("MIRANDA")});

        auto d1 = documento("0000000001"), d2 = documento("0000000002");
        d1.COMISV = 2;
        d1.COMISC = 1;
        d1.FUNCION1 = 4;
        d1.FUNCIONTAR = 5;
        d1.FUNCIONINSTRU1 = 4;
        d1.TIPOREGIMEN = 3;
        d1.DIASVEN = 999;
        d1.MONTOTOT = dec("123456789012345.67");
        d2.DIASVEN = 1000;  // outside 0 .. 999: the header is not added
        this->legacy->write(CpdocuML_Tps, {d1, d2});

        this->legacy->write(DetMovML_Tps, {linea("0000000001", "20230105 101112    ", "100"),
                                           linea("0000000001", "20230105 101113    ", "100.01"),
                                           linea("0000000002", "20230106 080000    ", "0")});
        this->legacy->completeWithEmptyFiles();
    }

    // 300 zones ("0001" to "0300") and the currencies given: a copy long enough to stop half-way,
    // and a step after it.
    void writeZonesAnd(const std::vector<TiposMoneda_Tps_Record>& currencies) {
        this->legacy->write(Zonas_Tps, manyZones());
        this->legacy->write(TiposMoneda_Tps, currencies);
        this->legacy->completeWithEmptyFiles();
    }
    // `zones` zones ("0001" on) and `currencies` currencies whose file order is unlike their key's.
    void writeZonesAndCurrencies(int zones, int currencies) {
        std::vector<Zonas_Tps_Record> z;
        std::vector<TiposMoneda_Tps_Record> c;
        char code[16];
        for (int i = 1; i <= zones; ++i) {
            std::snprintf(code, sizeof code, "%04d", i);
            z.push_back(zona(code, "Zona"));
        }
        for (int i = 1; i <= currencies; ++i) {
            std::snprintf(code, sizeof code, "C%04d", currencies + 1 - i);
            c.push_back(moneda(code, "1"));
        }
        this->legacy->write(Zonas_Tps, z);
        this->legacy->write(TiposMoneda_Tps, c);
        this->legacy->completeWithEmptyFiles();
    }
    // Runs the migration twice over a folder whose zones' file lost `lostZones` to damage and whose
    // currencies' file lost index entries only (writeZonesAndCurrencies), `copies` copies having
    // records to read: the zones not lost and every currency are copied once, the account says so,
    // the first two messages name the two damaged files, the end of the run says it is incomplete
    // in the copies `incomplete` names, and why, and the log names each lost zone once a run.
    // `more` looks further after each run.
    void runTwiceOverDamage(std::size_t zones, std::size_t currencies,
                            const std::vector<std::vector<unsigned char>>& lostZones, int copies,
                            const std::string& incomplete, const std::function<void(ui::HeadlessScreen&)>& more) {
        ASSERT_GE(lostZones.size(), 2u);
        std::vector<std::string> lostCodes;
        for (const auto& r : lostZones)
            lostCodes.push_back(reinterpret_cast<const Zonas_Tps_Record*>(r.data())->CODZON.str());
        const std::string kept = std::to_string(zones - lostZones.size()), lost = std::to_string(lostZones.size());
        const std::string all = std::to_string(currencies);
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "first run" : "second run");
            ui::HeadlessScreen s;
            this->scriptRun(s, copies);
            ASSERT_EQ(0, this->runProgram(s));
            const auto zonas = this->rows(Zonas);
            ASSERT_EQ(zones - lostZones.size(), zonas.size());
            for (const auto& z : zonas)
                EXPECT_EQ(lostCodes.end(), std::find(lostCodes.begin(), lostCodes.end(), z.CODZON.str()));
            EXPECT_EQ(currencies, this->rows(TiposMoneda).size());
            EXPECT_EQ((std::vector<std::string>{"Zonas_Tps", kept, run == 0 ? kept : "0", run == 0 ? "0" : kept, "0", "0",
                                                lost, "Lectura incompleta"}),
                      this->countsOf("Zonas_Tps"));
            EXPECT_EQ((std::vector<std::string>{"TiposMoneda_Tps", all, run == 0 ? all : "0", run == 0 ? "0" : all, "0",
                                                "0", "0", "Completo"}),
                      this->countsOf("TiposMoneda_Tps"));
            // One message for each damaged file, then the end of the run: incomplete, the copies
            // that did not read their whole file named, and how their records can still be had.
            ASSERT_GE(s.messages().size(), 3u);
            EXPECT_NE(std::string::npos, s.messages()[0].message.text.find("CFZONA.TPS"));
            EXPECT_NE(std::string::npos, s.messages()[1].message.text.find("CFTMONED.TPS"));
            const core::Message& end = s.messages().back().message;
            EXPECT_EQ("Fin del Proceso", end.caption);
            EXPECT_EQ("La migración quedó incompleta. Pasos sin completar: " + incomplete +
                          ".|Los registros que no se pudieron leer de un archivo dañado se anotaron en el registro de "
                          "la migración: restaure ese archivo de una copia de respaldo y ejecute la migración otra vez "
                          "para agregarlos.",
                      end.text);
            EXPECT_EQ(core::Icon::Exclamation, end.icon);
            more(s);
        }
        // Each lost zone is named once a run, with the damaged page as the reason.
        const std::string log = this->logText();
        for (const std::string& code : lostCodes) {
            const auto named = linesWith(log, "| no leído | ZON1:CODZON=" + code + " |");
            ASSERT_EQ(2u, named.size()) << code << "\n" << log;
            EXPECT_NE(std::string::npos, named[0].find("page")) << named[0];
        }
        EXPECT_EQ(2u, linesWith(log, "TiposMoneda_Tps: índice dañado (KEYTMO01)").size()) << log;
    }
    static std::vector<Zonas_Tps_Record> manyZones() {
        std::vector<Zonas_Tps_Record> many;
        for (int i = 1; i <= 300; ++i) {
            char code[5];
            std::snprintf(code, sizeof code, "%04d", i);
            many.push_back(zona(code, "Zona"));
        }
        return many;
    }
};
TYPED_TEST_SUITE_P(MigrationRun);

TYPED_TEST_P(MigrationRun, RepresentativeFolderArrivesWithGuardsHashesAndRules) {
    this->writeRepresentativeFolder();
    ui::HeadlessScreen s;
    this->scriptRun(s, this->RepresentativeCopies);
    ASSERT_EQ(0, this->runProgram(s));

    // Companies in the order of their number; company 2 broke a rule and is missing.
    const auto par = this->rows(ParameML);
    ASSERT_EQ(2u, par.size());
    EXPECT_EQ(1, par[0].CONTROL.get());
    EXPECT_EQ(0, par[0].REDONDEO.get());
    EXPECT_EQ(1, par[0].PVPMENOR.get());
    EXPECT_EQ(1, par[0].PRECIOVENTAD.get());
    EXPECT_EQ("Empresa 1", par[0].NOMBRE.str());
    EXPECT_EQ(1001.25, par[0].NROFAC_CONFIN.get());
    EXPECT_EQ(3, par[1].CONTROL.get());
    EXPECT_EQ(2, par[1].REDONDEO.get());
    EXPECT_EQ(3, par[1].PVPMENOR.get());
    EXPECT_EQ(2, par[1].PRECIOVENTAD.get());

    // The user's password and secret answer arrive hashed; everything else as read.
    const auto users = this->rows(SecUsuML);
    ASSERT_EQ(1u, users.size());
    EXPECT_EQ("ADMIN", users[0].CODUSER.str());
    EXPECT_EQ("Administrador", users[0].DESCRIP.str());
    EXPECT_EQ(1, users[0].ACCADMYUX.get());
    EXPECT_EQ(std::string::npos, users[0].CLAVE.str().find("secreto"));
    EXPECT_TRUE(passwordMatches("SECRETO", users[0].CLAVE.raw()));
    EXPECT_TRUE(passwordMatches("caracas", users[0].ACCRES.raw()));
    EXPECT_TRUE(users[0].CLAVEANTERIOR.empty());

    // Every zone is read, the one with a blank code too.
    const auto zonas = this->rows(Zonas);
    ASSERT_EQ(3u, zonas.size()) << ::testing::PrintToString(this->countsOf("Zonas_Tps"));
    std::vector<std::string> codes;
    for (const auto& z : zonas) codes.push_back(z.CODZON.str() + "/" + z.NOMBRE.str());
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ((std::vector<std::string>{"/Sin zona", "01/Centro", "02/Oriente"}), codes);

    // The narrower legacy exchange factor keeps its value in the wider field.
    const auto monedas = this->rows(TiposMoneda);
    ASSERT_EQ(3u, monedas.size());
    for (const auto& m : monedas) {
        const std::string code = m.CODIGO.str();
        const core::Decimal expected = code == "USD" ? dec("99999.99") : code == "EUR" ? dec("-12.5") : dec("0");
        EXPECT_EQ(expected, m.FACTORCAMBIO.get()) << code;
    }

    // Tax forms: a block copy, groups and all.
    const auto formas = this->rows(FormaSeniat);
    ASSERT_EQ(2u, formas.size());
    EXPECT_EQ(dec("1234567890.12"), (formas[0].MESF.get() == 2 ? formas[0] : formas[1]).F30EXCBASEIMPONIBLE.get());
    EXPECT_EQ(dec("-5.5"), (formas[0].MESF.get() == 1 ? formas[0] : formas[1]).F30DEVCREDITOFISCAL.get());

    // Geographic entities in the order of the file, not alphabetically.
    {
        std::vector<std::string> names;
        auto& R = data::Relate(EntidadGeo1);
        ASSERT_EQ(0, R.Open());
        auto& f = data::file(EntidadGeo1);
        f.set(-1);
        while (f.next() == 0) names.push_back(data::record(EntidadGeo1).NOMBREEGEO1.str());
        R.Close();
        EXPECT_EQ((std::vector<std::string>{"ZULIA", "ARAGUA", "MIRANDA"}), names);
    }

    // Document headers: guarded codes kept within their sets; the header with 1000 days is missing.
    const auto docs = this->rows(CpdocuML);
    ASSERT_EQ(1u, docs.size());
    EXPECT_EQ("0000000001", docs[0].CONTROL.str());
    EXPECT_EQ(0, docs[0].COMISV.get());
    EXPECT_EQ(1, docs[0].COMISC.get());
    EXPECT_EQ(0, docs[0].FUNCION1.get());
    EXPECT_EQ(0, docs[0].FUNCIONTAR.get());
    EXPECT_EQ(4, docs[0].FUNCIONINSTRU1.get());
    EXPECT_EQ(0, docs[0].TIPOREGIMEN.get());
    EXPECT_EQ(999, docs[0].DIASVEN.get());
    EXPECT_EQ(dec("123456789012345.67"), docs[0].MONTOTOT.get());

    // Document lines: commission 100 is added, 100.01 is not; the stamp keeps its blanks.
    const auto lines = this->rows(DetMovML);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(std::string("20230105 101112    "), std::string(lines[0].FECHORA.bytes, 19));
    EXPECT_EQ(dec("100"), lines[0].PORCOMISION.get());
    EXPECT_EQ("0000000002", lines[1].CONTROL.str());

    // One message per broken rule, in the order of the run, and the end of the run.
    std::vector<std::string> shown;
    for (const auto& m : s.messages()) shown.push_back(m.message.caption + ": " + m.message.text);
    ASSERT_EQ(4u, shown.size()) << ::testing::PrintToString(shown);
    EXPECT_EQ("Valor fuera de rango: El valor de Longitud de línea 01 debe estar en el rango 2 .. 80.", shown[0]);
    EXPECT_EQ("Valor fuera de rango: El valor de Días de Vencimiento debe estar en el rango 0 .. 999.", shown[1]);
    EXPECT_EQ("Valor fuera de rango: El valor de Porcentaje de Comision por servicio debe estar en el rango 0 .. 100.", shown[2]);
    EXPECT_EQ("Fin del Proceso: Migración Terminada", shown[3]);
    EXPECT_EQ(core::Icon::Exclamation, s.messages().back().message.icon);

    // The account: every record read is inserted or said why not.
    ASSERT_EQ(58u, this->summary.size());
    EXPECT_EQ((std::vector<std::string>{"ParameML_Tps", "3", "2", "0", "1", "0", "0", "Completo"}),
              this->countsOf("ParameML_Tps"));
    EXPECT_EQ((std::vector<std::string>{"Zonas_Tps", "3", "3", "0", "0", "0", "0", "Completo"}), this->countsOf("Zonas_Tps"));
    EXPECT_EQ((std::vector<std::string>{"DetMovML_Tps", "3", "2", "0", "1", "0", "0", "Completo"}),
              this->countsOf("DetMovML_Tps"));
    EXPECT_EQ((std::vector<std::string>{"TiposTar_Tps", "0", "0", "0", "0", "0", "0", "Completo"}),
              this->countsOf("TiposTar_Tps"));
    // The log names each record that was not inserted, with its key and the rule's message.
    const std::string log = this->logText();
    EXPECT_NE(std::string::npos, log.find("PAR1:CONTROL=2"));
    EXPECT_NE(std::string::npos, log.find("CPD1:CONTROL=0000000002"));
    EXPECT_NE(std::string::npos, log.find("Porcentaje de Comision por servicio"));
    EXPECT_NE(std::string::npos, this->logLine.find("Trevaldo.log"));
}

TYPED_TEST_P(MigrationRun, StatusLinesAndProgressTexts) {
    this->legacy->write(Zonas_Tps, {zona("01", "Centro"), zona("02", "Oriente"), zona("03", "Occidente"),
                                    zona("04", "Sur"), zona("05", "Andes")});
    this->legacy->completeWithEmptyFiles();
    ui::HeadlessScreen s;
    this->scriptRun(s, 1);
    ASSERT_EQ(0, this->runProgram(s));

    const auto started = s.history("Vodirozo de datos TPS - MySQL", "?GLO:MENSAJE");
    const auto tables = s.history("Vodirozo de datos TPS - MySQL", "?GLO:MENSAJE2");
    const auto ended = s.history("Vodirozo de datos TPS - MySQL", "?GLO:MENSAJE3");
    ASSERT_FALSE(started.empty());
    EXPECT_TRUE(std::regex_search(started.back(), std::regex("^Inicio el Proceso: [ \\d]\\d:\\d{2}:\\d{2}[AP]M$")))
        << started.back();
    ASSERT_FALSE(ended.empty());
    EXPECT_TRUE(std::regex_search(ended.back(), std::regex("^Finalizo el Proceso: [ \\d]\\d:\\d{2}:\\d{2}[AP]M$")))
        << ended.back();
    const std::string q = this->database_;
    for (const std::string& expected :
         {"ParameML ==> " + q + ".CFPARAME", "SecUsuDnotify_Tps ==> " + q + ".CFUSUDET",
          "CentrosCosto_Tps ==> " + q + ".IVCCOSTO", "ClientesAmpliada_Tps ==> " + q + ".CMPADCLI"})
        EXPECT_NE(tables.end(), std::find(tables.begin(), tables.end(), expected)) << expected;
    EXPECT_EQ("ClientesAmpliada_Tps ==> " + q + ".CMPADCLI", tables.back());

    // Every copy's window starts at "0% completado"; the zones' then counts up to "100% completado".
    std::vector<std::string> pct = s.history("Procesando registros", "?PROGRESS:PCTTEXT");
    ASSERT_FALSE(pct.empty());
    EXPECT_EQ("0% completado", pct.front());
    int last = -1;
    for (const std::string& p : pct) {
        if (p == "0% completado") continue;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(p, m, std::regex("(\\d+)% completado"))) << p;
        const int n = std::stoi(m[1]);
        EXPECT_LE(n, 100);
        EXPECT_GE(n, last);
        last = n;
    }
    EXPECT_EQ(100, last);
}

TYPED_TEST_P(MigrationRun, SecondRunInsertsNothingAndSaysSo) {
    this->legacy->write(Zonas_Tps, {zona("01", "Centro"), zona("02", "Oriente")});
    this->legacy->write(TiposMoneda_Tps, {moneda("USD", "36.50")});
    this->legacy->write(EntidadGeo1_Tps, {entidad("ZULIA"), entidad("LARA")});
    this->legacy->completeWithEmptyFiles();
    {
        ui::HeadlessScreen s;
        this->scriptRun(s, 3);
        ASSERT_EQ(0, this->runProgram(s));
    }
    EXPECT_EQ((std::vector<std::string>{"Zonas_Tps", "2", "2", "0", "0", "0", "0", "Completo"}), this->countsOf("Zonas_Tps"));
    // A legacy value changed since: the row already there is not updated.
    this->legacy->write(Zonas_Tps, {zona("01", "Centro nuevo"), zona("02", "Oriente")});
    {
        ui::HeadlessScreen s;
        this->scriptRun(s, 3);
        ASSERT_EQ(0, this->runProgram(s));
    }
    EXPECT_EQ((std::vector<std::string>{"Zonas_Tps", "2", "0", "2", "0", "0", "0", "Completo"}), this->countsOf("Zonas_Tps"));
    EXPECT_EQ((std::vector<std::string>{"TiposMoneda_Tps", "1", "0", "1", "0", "0", "0", "Completo"}),
              this->countsOf("TiposMoneda_Tps"));
    EXPECT_EQ((std::vector<std::string>{"EntidadGeo1_Tps", "2", "0", "2", "0", "0", "0", "Completo"}),
              this->countsOf("EntidadGeo1_Tps"));
    const auto zonas = this->rows(Zonas);
    ASSERT_EQ(2u, zonas.size());
    EXPECT_EQ("Centro", zonas[0].NOMBRE.str());
    EXPECT_EQ(2u, this->rows(EntidadGeo1).size());
    EXPECT_NE(std::string::npos, this->logText().find("ZON1:CODZON=01"));
}

TYPED_TEST_P(MigrationRun, CancelHalfWayKeepsWhatWasCopiedAndTheRunGoesOn) {
    this->writeZonesAnd({moneda("USD", "36.50"), moneda("EUR", "40")});
    ui::HeadlessScreen s;
    s.press("?LOOKUPFILE").choose(this->legacy->path().string()).press("?OKBUTTON");
    s.tick(2).press("?PROGRESS:CANCEL");  // the zones, after two batches
    s.runTimer();                         // the currencies
    this->closeSummary(s);
    ASSERT_EQ(0, this->runProgram(s));

    const auto counts = this->countsOf("Zonas_Tps");
    ASSERT_EQ(8u, counts.size());
    const auto zonas = this->rows(Zonas);
    EXPECT_GT(zonas.size(), 0u);
    EXPECT_LT(zonas.size(), 300u);
    EXPECT_EQ(std::to_string(zonas.size()), counts[2]);
    EXPECT_EQ(counts[1], counts[2]);  // what was read was inserted: nothing half-done
    EXPECT_EQ(std::to_string(300 - zonas.size()), counts[6]);  // the rest was not read
    EXPECT_EQ("Cancelado", counts[7]);
    char next[5];
    std::snprintf(next, sizeof next, "%04zu", zonas.size() + 1);
    EXPECT_NE(std::string::npos, this->logText().find("Zonas_Tps: primer registro no leído: ZON1:CODZON=" + std::string(next)))
        << this->logText();
    EXPECT_EQ(2u, this->rows(TiposMoneda).size());
    // The end of the run says that it is incomplete, where, and how to complete it.
    const core::Message& end = s.messages().back().message;
    EXPECT_EQ("Fin del Proceso", end.caption);
    EXPECT_EQ("La migración quedó incompleta. Pasos sin completar: Zonas_Tps (Cancelado).|Ejecute la migración otra "
              "vez sobre la misma carpeta para completarla: solo se agrega lo que falta.",
              end.text);
    EXPECT_EQ(core::Icon::Exclamation, end.icon);
    EXPECT_EQ(std::vector<std::string>{core::ButtonOk}, end.buttons);
}

TYPED_TEST_P(MigrationRun, MissingFileEndsTheProgramAfterTheStepsBefore) {
    this->legacy->write(Zonas_Tps, {zona("01", "Centro")});
    this->legacy->write(TiposMoneda_Tps, {moneda("USD", "36.50")});
    this->legacy->completeWithEmptyFiles();
    std::filesystem::remove(this->legacy->fileOf("TiposDevolucion_Tps"));  // step 11
    ui::HeadlessScreen s;
    s.press("?LOOKUPFILE").choose(this->legacy->path().string()).press("?OKBUTTON");
    s.runTimer();  // the zones, step 9
    this->closeSummary(s);
    EXPECT_EQ(1, this->runProgram(s));

    EXPECT_EQ(1u, this->rows(Zonas).size());
    EXPECT_TRUE(this->rows(TiposMoneda).empty());  // step 14 never ran
    ASSERT_EQ(1u, s.messages().size());
    const core::Message& m = s.messages()[0].message;
    EXPECT_EQ("Error de acceso a una tabla", m.caption);
    EXPECT_NE(std::string::npos, m.text.find("CFTDEVOL.TPS")) << m.text;
    EXPECT_NE(std::string::npos, m.text.find("Pulse Aceptar para terminar el programa.")) << m.text;
    ASSERT_EQ(58u, this->summary.size());
    ASSERT_EQ(8u, this->summary[10].size());
    EXPECT_EQ("Error en archivo TPS", this->summary[10][7]);
    EXPECT_EQ((std::vector<std::string>{"TiposMoneda_Tps", "0", "0", "0", "0", "0", "1", "No ejecutado"}),
              this->countsOf("TiposMoneda_Tps"));
    EXPECT_EQ("No ejecutado", this->summary.back()[7]);
    EXPECT_NE(std::string::npos, this->logText().find("TiposDevolucion_Tps: Error en archivo TPS: no se pudo abrir el "
                                                      "archivo " + this->legacy->fileOf("TiposDevolucion_Tps").string()))
        << this->logText();
}

// A zone whose index entry names it while its data is missing: the other zones are copied, the
// lost one is named in the log by its key and counted as not read, and the run goes on.
TYPED_TEST_P(MigrationRun, ARecordMissingFromItsFileIsNamedAndTheCopyGoesOn) {
    this->legacy->write(Zonas_Tps, {zona("01", "Centro"), zona("02", "Oriente"), zona("03", "Occidente"),
                                    zona("04", "Sur")},
                        {2});  // the third zone's data is lost
    this->legacy->write(TiposMoneda_Tps, {moneda("USD", "36.50")});
    this->legacy->completeWithEmptyFiles();
    ui::HeadlessScreen s;
    this->scriptRun(s, 2);
    ASSERT_EQ(0, this->runProgram(s));

    EXPECT_EQ(3u, this->rows(Zonas).size());
    EXPECT_EQ((std::vector<std::string>{"Zonas_Tps", "3", "3", "0", "0", "0", "1", "Lectura incompleta"}),
              this->countsOf("Zonas_Tps"));
    EXPECT_EQ(1u, this->rows(TiposMoneda).size());
    ASSERT_EQ(2u, s.messages().size());
    EXPECT_EQ("Error al leer", s.messages()[0].message.caption);
    EXPECT_NE(std::string::npos, s.messages()[0].message.text.find("CFZONA.TPS")) << s.messages()[0].message.text;
    const auto lost = linesWith(this->logText(), "| no leído |");
    ASSERT_EQ(1u, lost.size()) << this->logText();
    EXPECT_NE(std::string::npos, lost[0].find("ZON1:CODZON=03")) << lost[0];
    EXPECT_NE(std::string::npos, this->logText().find("1 registros de 4 no se leyeron")) << this->logText();
}

// A damaged page of each kind, as a bad disk block leaves it: the zones' page of records is
// skipped and its zones named in the log from the index entries that point into it; the
// currencies' page of index entries is gone around by reading on in file order, so that every
// currency is copied. A rerun reads the same and adds nothing.
TYPED_TEST_P(MigrationRun, DamagedPagesAreGoneAroundAndTheirRecordsNamed) {
    this->legacy->pageBytes(500);
    this->writeZonesAndCurrencies(300, 200);
    const auto lostZones = this->legacy->damagePage("Zonas_Tps", "", 3);
    this->legacy->damagePage("TiposMoneda_Tps", "KEYTMO01", 2);
    this->runTwiceOverDamage(300, 200, lostZones, 2, "Zonas_Tps (Lectura incompleta)",
                             [](ui::HeadlessScreen& s) { EXPECT_EQ(3u, s.messages().size()); });
}

// An index page of the file's tree overwritten, as a bad disk block leaves it, so that the pages
// below it are no longer reached: above the zones' records, whose zones are named in the log and
// counted as not read; above the currencies' index entries, which are gone around by reading on in
// file order, so that every currency is copied; and the root of the business types' file, which then
// cannot be read at all: every record its pages hold is counted as not read. None ends the run:
// every later step runs. A rerun reads the same and adds nothing twice.
TYPED_TEST_P(MigrationRun, ADamagedIndexPageOfTheTreeIsGoneAroundAndTheRunGoesOn) {
    this->legacy->pageBytes(300);  // files of several levels of index pages
    std::vector<TiposComercio_Tps_Record> businesses;
    for (int i = 1; i <= 1000; ++i) {
        auto b = cleared(TiposComercio_Tps);
        b.TIPOCOMERCIO = "Comercio " + std::to_string(i);
        businesses.push_back(b);
    }
    this->legacy->write(TiposComercio_Tps, businesses);
    this->legacy->write(EntidadGeo1_Tps, {entidad("ZULIA")});  // a later step
    this->writeZonesAndCurrencies(1000, 1000);
    const auto lostZones = this->legacy->damageIndexPage("Zonas_Tps", "", 2);
    ASSERT_TRUE(this->legacy->damageIndexPage("TiposMoneda_Tps", "KEYTMO01", 0).empty());
    this->legacy->damageRootPage("TiposComercio_Tps");
    this->runTwiceOverDamage(1000, 1000, lostZones, 3,
                             "Zonas_Tps (Lectura incompleta), TiposComercio_Tps (Lectura incompleta)",
                             [this](ui::HeadlessScreen& s) {
        EXPECT_TRUE(this->rows(TiposComercio).empty());
        EXPECT_EQ(1u, this->rows(EntidadGeo1).size());
        EXPECT_EQ((std::vector<std::string>{"TiposComercio_Tps", "0", "0", "0", "0", "0", "1000", "Lectura incompleta"}),
                  this->countsOf("TiposComercio_Tps"));
        ASSERT_EQ(58u, this->summary.size());
        for (const auto& row : this->summary) EXPECT_NE("No ejecutado", row[7]) << row[0];
        EXPECT_EQ("Completo", this->countsOf("EntidadGeo1_Tps")[7]);
        // The file that could not be read is named, and the run went on.
        ASSERT_EQ(4u, s.messages().size());
        EXPECT_NE(std::string::npos, s.messages()[2].message.text.find("CFTIPCOM.TPS"));
        EXPECT_EQ(std::string::npos, s.messages()[2].message.text.find("terminar el programa"));
    });
    const std::string log = this->logText();
    EXPECT_EQ(2u, linesWith(log, "TiposComercio_Tps: Lectura incompleta: no se pudo leer el archivo ").size()) << log;
    EXPECT_EQ(2u, linesWith(log, "TiposComercio_Tps: 1000 registros de 1000 no se leyeron").size()) << log;
}

// An index entry whose record number names another zone: the zone it displaced is still copied,
// and the repeat is named in the log instead of counted as a zone already present.
TYPED_TEST_P(MigrationRun, AnEntryNamingAnotherRecordDoesNotLoseTheRecordItDisplaced) {
    this->legacy->write(Zonas_Tps, {zona("01", "Centro"), zona("02", "Oriente"), zona("03", "Occidente"),
                                    zona("04", "Sur"), zona("05", "Andes")},
                        {}, {{1, 3}});  // zone 02's entry names zone 04
    this->legacy->completeWithEmptyFiles();
    ui::HeadlessScreen s;
    this->scriptRun(s, 1);
    ASSERT_EQ(0, this->runProgram(s));

    std::vector<std::string> codes;
    for (const auto& z : this->rows(Zonas)) codes.push_back(z.CODZON.str());
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ((std::vector<std::string>{"01", "02", "03", "04", "05"}), codes);
    EXPECT_EQ((std::vector<std::string>{"Zonas_Tps", "5", "5", "0", "0", "0", "0", "Completo"}), this->countsOf("Zonas_Tps"));
    const auto repeated = linesWith(this->logText(), "Zonas_Tps: la clave KEYZON01 nombra otra vez ZON1:CODZON=04");
    EXPECT_EQ(1u, repeated.size()) << this->logText();
}

// Records the keys cannot tell apart (a blank optional code, the geographic entities without
// names) are recognised by their whole record: a rerun counts them as present and adds nothing,
// and a copy that had added one of two equal records adds the other.
TYPED_TEST_P(MigrationRun, ARerunAddsNothingTwiceWhereTheKeysCannotTellRecordsApart) {
    this->legacy->write(Zonas_Tps, {zona("01", "Centro"), zona("", "Sin zona"), zona("", "Sin zona"), zona("", "Otra")});
    this->legacy->write(EntidadGeo1_Tps, {entidad("ZULIA"), entidad(""), entidad("")});
    this->legacy->write(EntidadGeo2_Tps, {entidad2("ZULIA", "MARACAIBO"), entidad2("", ""), entidad2("ZULIA", "")});
    this->legacy->completeWithEmptyFiles();
    auto run = [&] {
        ui::HeadlessScreen s;
        this->scriptRun(s, 3);
        ASSERT_EQ(0, this->runProgram(s));
    };
    run();
    EXPECT_EQ((std::vector<std::string>{"Zonas_Tps", "4", "4", "0", "0", "0", "0", "Completo"}), this->countsOf("Zonas_Tps"));
    run();
    EXPECT_EQ((std::vector<std::string>{"Zonas_Tps", "4", "0", "4", "0", "0", "0", "Completo"}), this->countsOf("Zonas_Tps"));
    EXPECT_EQ((std::vector<std::string>{"EntidadGeo1_Tps", "3", "0", "3", "0", "0", "0", "Completo"}),
              this->countsOf("EntidadGeo1_Tps"));
    EXPECT_EQ((std::vector<std::string>{"EntidadGeo2_Tps", "3", "0", "3", "0", "0", "0", "Completo"}),
              this->countsOf("EntidadGeo2_Tps"));
    EXPECT_EQ(4u, this->rows(Zonas).size());
    EXPECT_EQ(3u, this->rows(EntidadGeo1).size());
    EXPECT_EQ(3u, this->rows(EntidadGeo2).size());

    // A third equal zone in the file: exactly that one is added.
    this->legacy->write(Zonas_Tps, {zona("01", "Centro"), zona("", "Sin zona"), zona("", "Sin zona"), zona("", "Otra"),
                                    zona("", "Sin zona")});
    run();
    EXPECT_EQ((std::vector<std::string>{"Zonas_Tps", "5", "1", "4", "0", "0", "0", "Completo"}), this->countsOf("Zonas_Tps"));
    EXPECT_EQ(5u, this->rows(Zonas).size());
    EXPECT_NE(std::string::npos, this->logText().find("| ya existe | ZON1:CODZON=")) << this->logText();
}

// Batches the database does not commit (a full disk): every record of them is moved from inserted
// to refused by the database and logged with its key and the reason; the copy goes on.
TYPED_TEST_P(MigrationRun, RecordsOfABatchTheDatabaseDoesNotCommitAreLoggedOneByOne) {
    this->writeZonesAnd({moneda("USD", "36.50")});
    std::optional<testsupport::Faults> faults(std::in_place);
    ui::HeadlessScreen s;
    s.press("?LOOKUPFILE").choose(this->legacy->path().string()).press("?OKBUTTON");
    s.inspect([&](ui::Window&) { faults->refuseCommits(2); });  // the zones' copy is open: its batches are next
    s.runTimer();                                                // the zones
    s.runTimer();                                                // the currency
    this->closeSummary(s);
    ASSERT_EQ(0, this->runProgram(s));
    EXPECT_EQ(2, faults->commitsRefused());
    faults.reset();

    const auto counts = this->countsOf("Zonas_Tps");
    ASSERT_EQ(8u, counts.size());
    const std::size_t inserted = std::stoul(counts[2]), refused = std::stoul(counts[5]);
    EXPECT_EQ("300", counts[1]);
    EXPECT_EQ(300u, inserted + refused);
    EXPECT_GE(refused, 2u);
    EXPECT_EQ("0", counts[6]);
    EXPECT_EQ("Completo", counts[7]);
    EXPECT_EQ(inserted, this->rows(Zonas).size());
    const std::string log = this->logText();
    std::size_t logged = 0;
    for (std::size_t at = log.find("| rechazado por la base de datos | ZON1:CODZON="); at != std::string::npos;
         at = log.find("| rechazado por la base de datos | ZON1:CODZON=", at + 1))
        ++logged;
    EXPECT_EQ(refused, logged) << log;
    EXPECT_NE(std::string::npos, log.find("ZON1:CODZON=0001 | la base de datos no confirmó el lote: ")) << log;
    EXPECT_NE(std::string::npos, log.find("database or disk is full")) << log;
    // The note on each batch keeps the database's reason.
    const auto notes = linesWith(log, "no se pudieron confirmar");
    ASSERT_EQ(2u, notes.size()) << log;
    for (const std::string& note : notes) EXPECT_NE(std::string::npos, note.find("database or disk is full")) << note;
}

// The connection lost in the middle of a copy: the copy stops at once instead of trying every
// record left, says why, counts what it did not read, and the run ends at the next table's open.
TYPED_TEST_P(MigrationRun, ALostConnectionStopsTheCopyAndEndsTheRun) {
    this->writeZonesAnd({moneda("USD", "36.50")});
    std::optional<testsupport::Faults> faults(std::in_place);
    ui::HeadlessScreen s;
    s.press("?LOOKUPFILE").choose(this->legacy->path().string()).press("?OKBUTTON");
    s.inspect([&](ui::Window&) { faults->loseConnectionAfter(20); });
    s.runTimer();  // the zones, until the connection is lost
    this->closeSummary(s);
    EXPECT_EQ(1, this->runProgram(s));
    EXPECT_LT(faults->callsAfterLoss(), 10) << "the lost connection was tried again and again";
    faults.reset();

    const auto counts = this->countsOf("Zonas_Tps");
    ASSERT_EQ(8u, counts.size());
    const std::size_t read = std::stoul(counts[1]), inserted = std::stoul(counts[2]), refused = std::stoul(counts[5]),
                      unread = std::stoul(counts[6]);
    EXPECT_EQ("Interrumpido", counts[7]);
    EXPECT_GT(read, 0u);
    EXPECT_LT(read, 300u);
    EXPECT_EQ(300u, read + unread);
    EXPECT_EQ(read, inserted + refused);
    EXPECT_EQ(inserted, this->rows(Zonas).size());
    // The next copy could not open its table: the run ended there, with the account of every step,
    // those not run with the records their files hold.
    ASSERT_EQ(58u, this->summary.size());
    ASSERT_EQ(8u, this->summary[9].size());
    EXPECT_EQ("Error en la base SQL", this->summary[9][7]);
    for (std::size_t i = 10; i < 58; ++i) EXPECT_EQ("No ejecutado", this->summary[i][7]) << this->summary[i][0];
    EXPECT_EQ((std::vector<std::string>{"TiposMoneda_Tps", "0", "0", "0", "0", "0", "1", "No ejecutado"}),
              this->countsOf("TiposMoneda_Tps"));
    const std::string log = this->logText();
    EXPECT_NE(std::string::npos, log.find("Zonas_Tps: Interrumpido: se perdió la conexión con la base de datos")) << log;
    EXPECT_NE(std::string::npos, log.find(std::to_string(unread) + " registros de 300 no se leyeron")) << log;
    // Where a rerun goes on: the first zone not read.
    char next[5];
    std::snprintf(next, sizeof next, "%04zu", read + 1);
    EXPECT_NE(std::string::npos, log.find("Zonas_Tps: primer registro no leído: ZON1:CODZON=" + std::string(next))) << log;
    EXPECT_EQ(1u, linesWith(log, "TiposMoneda_Tps: No ejecutado: 1 registros en ").size()) << log;
    EXPECT_EQ(48u, linesWith(log, ": No ejecutado: ").size()) << log;
    EXPECT_TRUE(this->rows(TiposMoneda).empty());
}

REGISTER_TYPED_TEST_SUITE_P(MigrationRun, RecordsOfABatchTheDatabaseDoesNotCommitAreLoggedOneByOne,
                            ALostConnectionStopsTheCopyAndEndsTheRun, ARecordMissingFromItsFileIsNamedAndTheCopyGoesOn,
                            DamagedPagesAreGoneAroundAndTheirRecordsNamed,
                            ADamagedIndexPageOfTheTreeIsGoneAroundAndTheRunGoesOn,
                            AnEntryNamingAnotherRecordDoesNotLoseTheRecordItDisplaced,
                            ARerunAddsNothingTwiceWhereTheKeysCannotTellRecordsApart,
                            RepresentativeFolderArrivesWithGuardsHashesAndRules,
                            StatusLinesAndProgressTexts, SecondRunInsertsNothingAndSaysSo,
                            CancelHalfWayKeepsWhatWasCopiedAndTheRunGoesOn,
                            MissingFileEndsTheProgramAfterTheStepsBefore);

}  // namespace trevaldo::testing
