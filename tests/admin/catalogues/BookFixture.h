// The spreadsheet books' fixture: a company, the VAT rates in Telmaris.ini, a stand-in for the
// desktop's document opener that notes what it was asked to open, the last book finished, and a
// small March 2026 of suppliers, customers, documents, lines and products that reaches the books'
// edge cases (each document type and sign, a credit note, exempt and two rates, a return with
// withheld tax, a missing supplier and customer, a customer of another class, documents outside
// the range, a voucher of eight digits, codes with leading zeros).
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/SpreadsheetBooks.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "dictionary/Documents.h"
#include "dictionary/Inventory.h"
#include "dictionary/Parties.h"
#include "platform/core/DateTime.h"
#include "platform/core/Profile.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

namespace booktest {

inline core::Decimal dec(const char* text) { return *core::Decimal::parse(text); }
inline long march(int day) { return core::dateFromYmd(2026, 3, day); }

// A document header as the books read it.
struct Doc {
    int TIPREG = 0;
    const char* TIPTRAN = "FAC";
    long FECEMIS = 0;
    const char* CONTROL = "";
    const char* CODIGO = "";
    const char* NUMREF = "";
    const char* NUMDOC = "";
    const char* NOMBRE = "";
    const char* RIF = "";
    int TIPODOC = 0;
    int AFECTALIBRO = 0;
    const char* MONTOTOT = "0";
    const char* TOTALEXENTAS = "0";
    const char* BASEIMPONIBLEIVA = "0";
    const char* PORIMP = "0";
    const char* MONTOIMP = "0";
    const char* MONTORETIMP = "0";
    const char* NROCOMRET = "";
    const char* SERIALIMP = "";
    long COM_FISCAL = 0;
    long COM_FISCAL_Z = 0;
    int COMORETIMP = 0;
    const char* MODELOIMP = "";
    const char* NUMREFDEV = "";
};

// A document line: control, product, quantity, unit price, rate, tax and total.
struct Line {
    const char* CONTROL;
    const char* CODPRO;
    const char* CANTIDAD;
    const char* PRECOSUNI;
    const char* IMPPOR;
    const char* MONTOIMP;
    const char* TOTAL;
};

inline void addDocs(const std::vector<Doc>& docs) {
    std::vector<std::function<void(CpdocuML_Record&)>> rows;
    for (const Doc& d : docs)
        rows.push_back([d](CpdocuML_Record& CPD) {
            CPD.TIPREG = static_cast<std::uint8_t>(d.TIPREG);
            CPD.TIPTRAN = d.TIPTRAN;
            CPD.FECEMIS = static_cast<std::int32_t>(d.FECEMIS);
            CPD.CONTROL = d.CONTROL;
            CPD.CODIGO = d.CODIGO;
            CPD.NUMREF = d.NUMREF;
            CPD.NUMDOC = d.NUMDOC;
            CPD.NOMBRE = d.NOMBRE;
            CPD.RIF = d.RIF;
            CPD.TIPODOC = static_cast<std::uint8_t>(d.TIPODOC);
            CPD.AFECTALIBRO = static_cast<std::uint8_t>(d.AFECTALIBRO);
            CPD.MONTOTOT = dec(d.MONTOTOT);
            CPD.TOTALEXENTAS = dec(d.TOTALEXENTAS);
            CPD.BASEIMPONIBLEIVA = dec(d.BASEIMPONIBLEIVA);
            CPD.PORIMP = dec(d.PORIMP);
            CPD.MONTOIMP = dec(d.MONTOIMP);
            CPD.MONTORETIMP = dec(d.MONTORETIMP);
            CPD.NROCOMRET = d.NROCOMRET;
            CPD.SERIALIMP = d.SERIALIMP;
            CPD.COM_FISCAL = static_cast<std::int32_t>(d.COM_FISCAL);
            CPD.COM_FISCAL_Z = static_cast<std::int32_t>(d.COM_FISCAL_Z);
            CPD.COMORETIMP = static_cast<std::uint8_t>(d.COMORETIMP);
            CPD.MODELOIMP = d.MODELOIMP;
            CPD.NUMREFDEV = d.NUMREFDEV;
        });
    cattest::addRows(CpdocuML, rows);
}

inline void addLines(const std::vector<Line>& lines) {
    std::vector<std::function<void(DetMovML_Record&)>> rows;
    for (const Line& l : lines)
        rows.push_back([l](DetMovML_Record& DET) {
            DET.CONTROL = l.CONTROL;
            DET.CODPRO = l.CODPRO;
            DET.FECHORA = std::string(l.CONTROL) + "-" + l.CODPRO;  // one line per product and document
            DET.CANTIDAD = dec(l.CANTIDAD);
            DET.PRECOSUNI = dec(l.PRECOSUNI);
            DET.IMPPOR = dec(l.IMPPOR);
            DET.MONTOIMP = dec(l.MONTOIMP);
            DET.TOTAL = dec(l.TOTAL);
        });
    cattest::addRows(DetMovML, rows);
}

// A supplier (side 0, its type) or a customer (side 1, its class).
inline void addParty(int side, const char* code, const char* name, int supplierType, const char* customerClass) {
    cattest::addRows(ProCliML, {[=](ProCliML_Record& PRO) {
                         PRO.TIPREG = static_cast<std::uint8_t>(side);
                         PRO.CODIGO = code;
                         PRO.NOMBRE = name;
                         PRO.TIPOPROVEEDOR = static_cast<std::uint8_t>(supplierType);
                         PRO.TIPOCLI = customerClass;
                     }});
}

template <testsupport::Backend Db>
class BookFixture : public shelltest::ShellFixture<Db> {
protected:
    void SetUp() override {
        shelltest::ShellFixture<Db>::SetUp();
        if (this->IsSkipped()) return;
        this->seedCompany([](ParameML_Record& PAR) { PAR.DIRECC1 = "Av. Bolívar Norte 12, Valencia"; });
        common::GLO.IDIMPUESTO = "IVA";
        setRates("16.00", "8");
        // the desktop's opener: notes each file it is asked to open
        const auto opener = this->folder() / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << (this->folder() / "opened.txt").string()
                              << "\"\n";
        ::chmod(opener.c_str(), 0755);
        catalogues::books::setBookObserver([this](const services::MSEXCELCLASS& s) { books_.push_back(s); });
    }

    void TearDown() override {
        catalogues::books::setBookObserver({});
        shelltest::ShellFixture<Db>::TearDown();
    }

    void setRates(const char* a, const char* b) {
        for (const auto& [key, value] : {std::pair{"IVAA", a}, std::pair{"IVAB", b}}) {
            if (value) common::writeSetting(this->settingsFile(), common::SectionSistemas, key, value);
            else core::deleteProfileKey(this->settingsFile(), common::SectionSistemas, key);
        }
    }

    // The range of the books: March 2026.
    void march2026() {
        common::GLO.FECHADESDE = static_cast<std::int32_t>(march(1));
        common::GLO.FECHAHASTA = static_cast<std::int32_t>(march(31));
    }

    // The files the opener was asked to open, once it has run for `count` of them.
    std::vector<std::string> opened(std::size_t count) const {
        const auto list = this->folder() / "opened.txt";
        std::vector<std::string> out;
        for (int i = 0; i < 500; ++i) {
            out.clear();
            std::ifstream in(list);
            for (std::string line; std::getline(in, line);) out.push_back(line);
            if (out.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return out;
    }

    // The text a cell shows as written (numbers in their plain form, dates as day numbers).
    static std::string text(const services::MSEXCELCLASS& s, int row, int column) {
        const services::Cell* c = s.cell(row, column);
        if (!c) return "";
        if (const auto* t = std::get_if<std::string>(&c->value)) return *t;
        if (const auto* d = std::get_if<core::Decimal>(&c->value)) return d->toString(2);
        if (const auto* d = std::get_if<services::SheetDate>(&c->value)) return "day " + std::to_string(d->day);
        return "";
    }
    // One row's cells as written, from column 1 to `columns`, joined by '|'.
    static std::string row(const services::MSEXCELCLASS& s, int r, int columns) {
        std::string out;
        for (int c = 1; c <= columns; ++c) out += (c > 1 ? "|" : "") + text(s, r, c);
        return out;
    }
    // The rows from `first` up to the last row written, each as row() gives it.
    static std::vector<std::string> rows(const services::MSEXCELCLASS& s, int first, int columns) {
        int last = 0;
        for (const auto& [at, cell] : s.cells()) last = std::max(last, at.first);
        std::vector<std::string> out;
        for (int r = first; r <= last; ++r) out.push_back(row(s, r, columns));
        return out;
    }

    std::vector<services::MSEXCELCLASS> books_;  // every book finished, in order
};

using BookTest = BookFixture<testsupport::Backend::Sqlite>;

// A row of cells as the tests write them, joined by '|'; a date cell as its day number.
inline std::string join(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "|" : "") + cells[i];
    return out;
}
inline std::string day(long d) { return "day " + std::to_string(d); }

// ---- the March 2026 of the fixture

inline void seedParties() {
    addParty(0, "P001", "Distribuidora Ñandú, C.A.", 1, "");
    addParty(0, "P002", "Servicios 2000, S.R.L.", 2, "");
    addParty(0, "P003", "Ferretería El Tornillo", 0, "");
    addParty(1, "C001", "Inversiones Ávila, C.A.", 0, "Contribuyente");
    addParty(1, "C002", "María Pérez", 0, "Consumidor Final");
    addParty(1, "C003", "Mayorista del Centro", 0, "Mayorista");
}

// Supplier documents, in the order they were entered.
inline void seedPurchases() {
    addDocs({
        {.TIPREG = 0, .TIPTRAN = "FAC", .FECEMIS = march(2), .CONTROL = "000101", .CODIGO = "P001", .NUMREF = "F-0001",
         .NOMBRE = "Distribuidora Ñandú, C.A.", .RIF = "J-30000001-1", .MONTOTOT = "116.00",
         .BASEIMPONIBLEIVA = "100.00", .PORIMP = "16.00", .MONTOIMP = "16.00", .MONTORETIMP = "12.00",
         .NROCOMRET = "2026030001"},
        {.TIPREG = 0, .TIPTRAN = "N/DxFAC", .FECEMIS = march(5), .CONTROL = "000102", .CODIGO = "P002",
         .NUMREF = "F-0001", .NUMDOC = "ND-07", .NOMBRE = "Servicios 2000, S.R.L.", .RIF = "J-30000002-2",
         .TIPODOC = 1, .MONTOTOT = "100.00", .BASEIMPONIBLEIVA = "86.21", .PORIMP = "16.00", .MONTOIMP = "13.79",
         .MONTORETIMP = "12.00", .NROCOMRET = "2026030002"},
        {.TIPREG = 0, .TIPTRAN = "N/C", .FECEMIS = march(5), .CONTROL = "000103", .CODIGO = "P003", .NUMREF = "NC-003",
         .NOMBRE = "Ferretería El Tornillo", .RIF = "V-12345678-0", .TIPODOC = 1, .AFECTALIBRO = 1,
         .MONTOTOT = "58.00", .BASEIMPONIBLEIVA = "50.00", .PORIMP = "16.00", .MONTOIMP = "8.00"},
        {.TIPREG = 0, .TIPTRAN = "N/DxGIRO", .FECEMIS = march(10), .CONTROL = "000104", .CODIGO = "P001",
         .NUMREF = "G-01", .NUMDOC = "ND-GIRO-1", .NOMBRE = "Distribuidora Ñandú, C.A.", .RIF = "J-30000001-1",
         .MONTOTOT = "20.00", .TOTALEXENTAS = "20.00"},
        {.TIPREG = 0, .TIPTRAN = "DEVxFAC", .FECEMIS = march(12), .CONTROL = "000105", .CODIGO = "P009",
         .NUMREF = "F-0009", .NUMDOC = "DEV-1", .NOMBRE = "Proveedor sin ficha", .RIF = "J-39999999-9",
         .TIPODOC = 2, .AFECTALIBRO = 5, .MONTOTOT = "34.80", .BASEIMPONIBLEIVA = "30.00", .PORIMP = "16.00",
         .MONTOIMP = "4.80"},
        {.TIPREG = 0, .TIPTRAN = "FAC", .FECEMIS = march(15), .CONTROL = "000106", .CODIGO = "P002", .NUMREF = "F-0106",
         .NOMBRE = "Servicios 2000, S.R.L.", .RIF = "J-30000002-2", .TIPODOC = 3, .MONTOTOT = "1.00",
         .TOTALEXENTAS = "1.00"},
        {.TIPREG = 0, .TIPTRAN = "FAC", .FECEMIS = march(15), .CONTROL = "000107", .CODIGO = "P001", .NUMREF = "F-0107",
         .NOMBRE = "Distribuidora Ñandú, C.A.", .RIF = "J-30000001-1", .TIPODOC = 1, .MONTOTOT = "1432099.75",
         .TOTALEXENTAS = "250000.00", .BASEIMPONIBLEIVA = "1019913.58", .PORIMP = "16.00", .MONTOIMP = "162186.17",
         .MONTORETIMP = "121639.63", .NROCOMRET = "2026030003"},
        {.TIPREG = 0, .TIPTRAN = "N/C", .FECEMIS = march(20), .CONTROL = "000108", .CODIGO = "P001", .NUMREF = "NC-008",
         .NOMBRE = "Distribuidora Ñandú, C.A.", .RIF = "J-30000001-1", .MONTOTOT = "11.60",
         .BASEIMPONIBLEIVA = "10.00", .PORIMP = "16.00", .MONTOIMP = "1.60"},
        {.TIPREG = 0, .TIPTRAN = "FAC", .FECEMIS = core::dateFromYmd(2026, 2, 28), .CONTROL = "000099",
         .CODIGO = "P001", .NUMREF = "F-0099", .NOMBRE = "Distribuidora Ñandú, C.A.", .MONTOTOT = "5.00"},
        {.TIPREG = 0, .TIPTRAN = "FAC", .FECEMIS = core::dateFromYmd(2026, 4, 1), .CONTROL = "000110",
         .CODIGO = "P001", .NUMREF = "F-0110", .NOMBRE = "Distribuidora Ñandú, C.A.", .MONTOTOT = "5.00"},
        {.TIPREG = 0, .TIPTRAN = "FAC", .FECEMIS = march(31), .CONTROL = "000109", .CODIGO = "P002", .NUMREF = "F-0109",
         .NOMBRE = "Servicios 2000, S.R.L.", .RIF = "J-30000002-2", .MONTOTOT = "8.64", .BASEIMPONIBLEIVA = "8.00",
         .PORIMP = "8.00", .MONTOIMP = "0.64"},
    });
}

// Customer documents and their lines.
inline void seedSales() {
    addDocs({
        {.TIPREG = 1, .TIPTRAN = "FAC", .FECEMIS = march(3), .CONTROL = "V00101", .CODIGO = "C001", .NUMREF = "A-0001",
         .NOMBRE = "Inversiones Ávila, C.A.", .RIF = "J-40000001-4", .MONTOTOT = "116.00",
         .BASEIMPONIBLEIVA = "100.00", .PORIMP = "16.00", .MONTOIMP = "16.00", .SERIALIMP = "Z1A0000001",
         .COM_FISCAL = 123, .COM_FISCAL_Z = 15, .MODELOIMP = "HKA-80"},
        {.TIPREG = 1, .TIPTRAN = "FAC", .FECEMIS = march(3), .CONTROL = "V00102", .CODIGO = "C002", .NUMREF = "A-0002",
         .NOMBRE = "María Pérez", .RIF = "V-10000002", .MONTOTOT = "57.40", .TOTALEXENTAS = "25.00",
         .BASEIMPONIBLEIVA = "30.00", .PORIMP = "8.00", .MONTOIMP = "2.40", .SERIALIMP = "Z1A0000001",
         .MODELOIMP = "HKA-80"},
        {.TIPREG = 1, .TIPTRAN = "N/CxFAC", .FECEMIS = march(6), .CONTROL = "V00103", .CODIGO = "C001",
         .NUMREF = "00000045", .NUMDOC = "NC-0001", .NOMBRE = "Inversiones Ávila, C.A.", .RIF = "J-40000001-4",
         .MONTOTOT = "116.00", .BASEIMPONIBLEIVA = "100.00", .PORIMP = "16.00", .MONTOIMP = "16.00",
         .MONTORETIMP = "6.00", .SERIALIMP = "Z1A0000001", .COM_FISCAL_Z = 16, .MODELOIMP = "HKA-80"},
        {.TIPREG = 1, .TIPTRAN = "DEVxFAC", .FECEMIS = march(10), .CONTROL = "V00104", .CODIGO = "C001",
         .NUMREF = "A-0001", .NUMDOC = "DV-0001", .NOMBRE = "Inversiones Ávila, C.A.", .RIF = "J-40000001-4",
         .MONTOTOT = "116.00", .BASEIMPONIBLEIVA = "100.00", .PORIMP = "16.00", .MONTOIMP = "16.00",
         .MONTORETIMP = "12.00", .SERIALIMP = "Z1A0000001", .COM_FISCAL = 7, .COM_FISCAL_Z = 17,
         .MODELOIMP = "HKA-80", .NUMREFDEV = "A-0001"},
        {.TIPREG = 1, .TIPTRAN = "N/CxRETIMP", .FECEMIS = march(11), .CONTROL = "V00105", .CODIGO = "C002",
         .NUMREF = "A-0002", .NOMBRE = "María Pérez", .RIF = "V-10000002", .MONTOTOT = "12.00",
         .MONTORETIMP = "12.00"},
        {.TIPREG = 1, .TIPTRAN = "N/D", .FECEMIS = march(12), .CONTROL = "V00106", .CODIGO = "C003",
         .NUMREF = "ND-0001", .NOMBRE = "Mayorista del Centro", .RIF = "J-40000003-0", .MONTOTOT = "11.60",
         .BASEIMPONIBLEIVA = "10.00", .PORIMP = "16.00", .MONTOIMP = "1.60", .SERIALIMP = "Z1A0000002",
         .COM_FISCAL = 9, .MODELOIMP = "SRP-812"},
        {.TIPREG = 1, .TIPTRAN = "FAC", .FECEMIS = march(13), .CONTROL = "V00107", .CODIGO = "C009", .NUMREF = "A-0007",
         .NOMBRE = "Cliente sin ficha", .RIF = "V-19999999", .MONTOTOT = "10.00", .TOTALEXENTAS = "10.00",
         .SERIALIMP = "Z1A0000002", .COM_FISCAL = 10, .MODELOIMP = "SRP-812"},
        {.TIPREG = 1, .TIPTRAN = "FAC", .FECEMIS = march(14), .CONTROL = "V00108", .CODIGO = "C002", .NUMREF = "A-0008",
         .NOMBRE = "María Pérez", .RIF = "V-10000002", .MONTOTOT = "17.40", .BASEIMPONIBLEIVA = "15.00",
         .PORIMP = "16.00", .MONTOIMP = "2.40", .SERIALIMP = "Z1A0000000", .COM_FISCAL = 12345678,
         .COM_FISCAL_Z = 301, .MODELOIMP = "PP9"},
        {.TIPREG = 1, .TIPTRAN = "FAC", .FECEMIS = march(15), .CONTROL = "V00109", .CODIGO = "C001", .NUMREF = "A-0009",
         .NOMBRE = "Inversiones Ávila, C.A.", .TIPODOC = 3, .MONTOTOT = "1.00", .TOTALEXENTAS = "1.00",
         .SERIALIMP = "Z1A0000001", .COM_FISCAL = 125},
        {.TIPREG = 1, .TIPTRAN = "FAC", .FECEMIS = march(16), .CONTROL = "V00110", .CODIGO = "C001", .NUMREF = "A-0010",
         .NOMBRE = "Inversiones Ávila, C.A.", .RIF = "J-40000001-4", .AFECTALIBRO = 1, .MONTOTOT = "2.00",
         .TOTALEXENTAS = "2.00", .SERIALIMP = "Z1A0000001", .COM_FISCAL = 126},
        {.TIPREG = 1, .TIPTRAN = "N/CxGIRO", .FECEMIS = march(17), .CONTROL = "V00111", .CODIGO = "C002",
         .NUMREF = "G-0002", .NUMDOC = "NCG-01", .NOMBRE = "María Pérez", .RIF = "V-10000002", .MONTOTOT = "50.00",
         .BASEIMPONIBLEIVA = "43.10", .PORIMP = "16.00", .MONTOIMP = "6.90", .MONTORETIMP = "5.00",
         .SERIALIMP = "Z1A0000002", .COM_FISCAL = 11, .COMORETIMP = 1, .MODELOIMP = "SRP-812"},
        {.TIPREG = 1, .TIPTRAN = "N/D", .FECEMIS = march(18), .CONTROL = "V00112", .CODIGO = "C002",
         .NUMREF = "ND-0002", .NOMBRE = "María Pérez", .RIF = "V-10000002", .MONTOTOT = "10.80",
         .BASEIMPONIBLEIVA = "10.00", .PORIMP = "8.00", .MONTOIMP = "0.80", .SERIALIMP = "Z1A0000002",
         .COM_FISCAL = 3, .MODELOIMP = "SRP-812"},
        {.TIPREG = 1, .TIPTRAN = "FAC", .FECEMIS = march(19), .CONTROL = "V00113", .CODIGO = "C001", .NUMREF = "A-0013",
         .NOMBRE = "Inversiones Ávila, C.A.", .RIF = "J-40000001-4", .MONTOTOT = "34.40",
         .BASEIMPONIBLEIVA = "30.00", .PORIMP = "16.00", .MONTOIMP = "4.40", .SERIALIMP = "Z1A0000001",
         .COM_FISCAL = 124, .COM_FISCAL_Z = 18, .MODELOIMP = "HKA-80"},
        {.TIPREG = 1, .TIPTRAN = "FAC", .FECEMIS = core::dateFromYmd(2026, 4, 1), .CONTROL = "V00114",
         .CODIGO = "C001", .NUMREF = "A-0014", .NOMBRE = "Inversiones Ávila, C.A.", .MONTOTOT = "3.00",
         .TOTALEXENTAS = "3.00", .SERIALIMP = "Z1A0000001", .COM_FISCAL = 127},
    });
    addLines({
        {"V00101", "0001", "2.000", "50.00", "16.00", "16.00", "116.00"},
        {"V00102", "0002", "1.000", "25.00", "0.00", "0.00", "25.00"},
        {"V00102", "0003", "3.000", "10.00", "8.00", "2.40", "32.40"},
        {"V00104", "0001", "1.000", "100.00", "16.00", "16.00", "116.00"},
        {"V00107", "0002", "1.000", "10.00", "0.00", "0.00", "10.00"},
        {"V00108", "0001", "1.500", "10.00", "16.00", "2.40", "17.40"},
        {"V00113", "0001", "1.000", "20.00", "16.00", "3.20", "23.20"},
        {"V00113", "0004", "1.000", "10.00", "12.00", "1.20", "11.20"},
    });
}

inline void seedProducts() {
    std::vector<std::function<void(InventML_Record&)>> rows;
    rows.push_back([](InventML_Record& INV) {
        INV.CODPRO = "A-100";
        INV.CODREF = "SRV-1";
        INV.DESCRIP1 = "Servicio técnico";
        INV.PRECIO1 = dec("40.00");
        INV.UTILPRECIO1 = dec("100.00");
        INV.COSTOACT = dec("20.00");
        INV.COSTOPRO = dec("20.00");
        INV.IMPPOR = dec("16.00");
    });
    rows.push_back([](InventML_Record& INV) {
        INV.CODPRO = "0001";
        INV.CODREF = "00042";
        INV.DESCRIP1 = "Harina de maíz 1 kg";
        INV.COSTOACT = dec("1.10");
        INV.COSTOPRO = dec("1.05");
        INV.PRECIO1 = dec("1.50");
        INV.UTILPRECIO1 = dec("36.36");
        INV.PRECIO2 = dec("1.40");
        INV.UTILPRECIO2 = dec("27.27");
        INV.PRECIO3 = dec("1.30");
        INV.UTILPRECIO3 = dec("18.18");
        INV.EXISTENCIA = dec("10.500");
        INV.EXISTENCIA2 = dec("2.250");
        INV.EXISTENCIA5 = dec("1.125");
        INV.EXISTENCIAANT = dec("12.000");
    });
    rows.push_back([](InventML_Record& INV) {
        INV.CODPRO = "0002";
        INV.CODREF = "";
        INV.DESCRIP1 = "Aceite 1 l";
        INV.COSTOACT = dec("1234567.80");
        INV.COSTOPRO = dec("1234567.80");
        INV.EXISTENCIA = dec("-3.000");
        INV.IMPPOR = dec("8.00");
    });
    cattest::addRows(InventML, rows);
}

// ---- the fiscal sales book of that March, worked out by hand

// The rows the fixture's March gives, in order of printer serial and voucher.
inline std::vector<std::string> fiscalRows() {
    const std::string avila = "Inversiones Ávila, C.A.", maria = "María Pérez";
    return {
        // a withholding of a final consumer: under the general rate's tax, negated
        join({day(march(11)), "0", "05", "", "", "0", maria, "V-10000002", "0.00", "0.00", "-12.00", "0.00", "0.00",
              "-12.00", "-12.00"}),
        // a voucher of eight digits is shown whole
        join({day(march(14)), "12345678", "08", "PP9", "Z1A0000000", "301", maria, "V-10000002", "0.00", "15.00",
              "2.40", "0.00", "0.00", "17.40", "17.40"}),
        join({day(march(3)), "0", "02", "HKA-80", "Z1A0000001", "0", maria, "V-10000002", "25.00", "0.00", "0.00",
              "30.00", "2.40", "32.40", "57.40"}),
        join({day(march(6)), "0", "03", "HKA-80", "Z1A0000001", "16", avila, "J-40000001-4", "0.00", "-100.00",
              "-16.00", "0.00", "0.00", "-116.00", "-116.00"}),
        // a return: the tax it withheld counts once, with the general rate's tax
        join({day(march(10)), "7", "04", "HKA-80", "Z1A0000001", "17", avila, "J-40000001-4", "0.00", "-100.00",
              "-4.00", "0.00", "0.00", "-104.00", "-104.00"}),
        join({day(march(3)), "123", "01", "HKA-80", "Z1A0000001", "15", avila, "J-40000001-4", "0.00", "100.00",
              "16.00", "0.00", "0.00", "116.00", "116.00"}),
        join({day(march(19)), "124", "13", "HKA-80", "Z1A0000001", "18", avila, "J-40000001-4", "0.00", "20.00",
              "3.20", "0.00", "0.00", "23.20", "23.20"}),
        join({day(march(18)), "3", "12", "SRP-812", "Z1A0000002", "0", maria, "V-10000002", "0.00", "0.00", "0.00",
              "10.00", "0.80", "10.80", "10.80"}),
        join({day(march(17)), "11", "11", "SRP-812", "Z1A0000002", "0", maria, "V-10000002", "0.00", "0.00", "-5.00",
              "0.00", "0.00", "-5.00", "-5.00"}),
        join(std::vector<std::string>(15, "")),
        join({"Totales:", "", "", "", "", "", "", "", "25.00", "-65.00", "-15.40", "40.00", "3.20", "-37.20",
              "-12.20"}),
        join(std::vector<std::string>(15, "")),
        join({"CONCEPTO", "BASE IMPONIBLE", "ALICUOTA", "", "", "", "", "", "", "", "", "", "", "", ""}),
        join(std::vector<std::string>(15, "")),
        join({"Ventas Internas No Gravadas (Exentas)", "25.00", "0.00", "", "", "", "", "", "", "", "", "", "", "",
              ""}),
        join({"Ventas Internas Gravadas por Alicuota General 16", "-65.00", "-15.40", "", "", "", "", "", "", "", "",
              "", "", "", ""}),
        join({"Ventas Internas Gravadas por Alicuota 8", "40.00", "3.20", "", "", "", "", "", "", "", "", "", "", "",
              ""}),
    };
}

// The fiscal sales book over the fixture's March: its parties and documents stored and the range
// set; build() accepts the dates, saves nothing and gives the book.
template <testsupport::Backend Db>
class FiscalBookFixture : public BookFixture<Db> {
protected:
    void SetUp() override {
        BookFixture<Db>::SetUp();
        if (this->IsSkipped()) return;
        seedParties();
        seedPurchases();
        seedSales();
        this->march2026();
    }
    const services::MSEXCELCLASS& build() {
        this->screen.press("?BUTTON1").choose(std::nullopt);
        catalogues::Excel_Libro_Ventas_Win();
        EXPECT_FALSE(this->books_.empty());
        return this->books_.back();
    }
};

}  // namespace booktest
