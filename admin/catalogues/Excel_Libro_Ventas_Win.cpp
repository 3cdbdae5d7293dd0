// The fiscal sales book of a date range, "Pasar libro de ventas a excel". First every sales document
// that enters the book becomes one work line of TEMPLIBROVENTAS, its amounts split into taxpayers
// ("Contribuyente") and final consumers ("Consumidor Final") and into exempt, the general rate A
// and the reduced rate B of Telmaris.ini; then the work lines are written in order of fiscal
// printer and voucher, with the totals and the summary by rate that the tax return takes.
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "admin/catalogues/SpreadsheetBooks.h"
#include "common/CompanyRow.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "common/WaitWindows.h"
#include "dictionary/Configuration.h"
#include "dictionary/DocumentWork.h"
#include "dictionary/Documents.h"
#include "dictionary/Parties.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorManager.h"
#include "platform/core/Picture.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"
#include "platform/ui/Messages.h"

namespace catalogues {

namespace {

using common::DCT;
using common::GLO;
using core::Decimal;

const char* const MonthNames[] = {"Enero", "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                                  "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// The fiscal book's own number format for the rows.
constexpr const char* RowAmountFormat = "###,###,##0.00";

// The work tables hold the lines of one station's export. Stations share the database, so each
// station works on tables of its own, named once for the program's run after the station's
// number (or, when the station has none, after the machine).
std::string stationMark() {
    std::string id(core::clip(DCT.ESTACION.raw()));
    std::string mark;
    auto encode = [&mark](unsigned char c) {
        if (std::isalnum(c)) {
            mark += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            mark += '_';
            mark += hex[c >> 4];
            mark += hex[c & 15];
        }
    };
    if (!id.empty()) {
        mark = "E";
        for (unsigned char c : id) encode(c);
        return mark;
    }
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a of the machine's name
    for (const char* p = host; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    static const char* hex = "0123456789ABCDEF";
    mark = "H";
    for (int i = 60; i >= 0; i -= 4) mark += hex[(h >> i) & 15];
    return mark;
}

void nameWorkTablesForStation() {
    static std::mutex mutex;
    static std::map<std::string, std::string> named;  // label -> the name given this run
    std::lock_guard lock(mutex);
    for (const data::TableDecl* d : {&data::file(TEMPLIBROVENTAS).decl(), &data::file(TEMPLIBROVENTAS1).decl()}) {
        const std::string current = data::openName(*d);
        if (auto it = named.find(d->label); it != named.end() && it->second == current) continue;
        const std::string name = current + "_" + stationMark();
        data::setName(d->label, name);
        named[d->label] = name;
    }
}

// The work lines of one build of the book carry the build's key (in NROCONTROLCOMPRA, a field the
// sales book leaves unset), so that two sessions of one station building the book at once (the
// same work table) never take each other's lines: the time the build began (seconds, hexadecimal)
// and a random part. A build removes only the lines of builds that are over: lines without a key
// (left by an earlier version of the program), those of this program's earlier builds (the lines
// stay until the next book), and those of builds begun more than a day ago (a build cut off).
class BuildKeys {
public:
    // A new build's key, remembered as one of this program's.
    std::string start() {
        std::random_device random;
        char key[20];
        std::snprintf(key, sizeof key, "%08llX%08X%03X", static_cast<unsigned long long>(secondsNow()) & 0xFFFFFFFFull,
                      random(), random() & 0xFFFu);
        std::lock_guard lock(mutex_);
        earlier_.insert(key);
        return key;
    }
    // The lines of the build `key` can go when the build `current` begins.
    bool over(const std::string& key, const std::string& current) const {
        if (key == current) return false;
        {
            std::lock_guard lock(mutex_);
            if (earlier_.count(key)) return true;
        }
        const auto began = beganAt(key);
        return !began || *began + 24 * 3600 < secondsNow();
    }

private:
    static long long secondsNow() {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    // When the build of `key` began; nullopt for a key that is no build's.
    static std::optional<long long> beganAt(const std::string& key) {
        if (key.size() < 8) return std::nullopt;
        long long began = 0;
        for (const char c : key.substr(0, 8)) {
            if (c >= '0' && c <= '9') began = began * 16 + (c - '0');
            else if (c >= 'A' && c <= 'F') began = began * 16 + (c - 'A' + 10);
            else return std::nullopt;
        }
        return began;
    }

    mutable std::mutex mutex_;
    std::set<std::string> earlier_;  // this program's builds
};

BuildKeys& buildKeys() {
    static BuildKeys keys;
    return keys;
}

// The amounts of one customer class: exempt, then base, tax and base plus tax at rates A and B.
struct ClassAmounts {
    Decimal EXENTAS, BASE_A, IVA_A, BASEIVA_A, BASE_B, IVA_B, BASEIVA_B;
    bool zero() const {
        return EXENTAS.isZero() && BASE_A.isZero() && IVA_A.isZero() && BASEIVA_A.isZero() && BASE_B.isZero() &&
               IVA_B.isZero() && BASEIVA_B.isZero();
    }
};

// The document accumulators: taxpayers (CON), final consumers (NO_CON) and the withheld tax that
// a return carries.
struct Accumulators {
    ClassAmounts CON, NO_CON;
    Decimal MONTORETENCION;
    bool zero() const { return CON.zero() && NO_CON.zero() && MONTORETENCION.isZero(); }
};

// Amounts are kept as the book's DECIMAL fields keep them: two places, rounded half away from zero.
Decimal money(const Decimal& v) { return v.round(2); }

// A rate of the settings file: its key, how the user knows it (its name and the field of the
// company parameters' "Impuestos" tab that sets it), its text and its value when it is a number.
struct Rate {
    const char* key;
    const char* name;
    const char* field;
    std::string text;
    std::optional<Decimal> value;
};

Rate readRate(const char* key, const char* name, const char* field) {
    Rate r{key, name, field, {}, std::nullopt};
    r.text = std::string(core::clip(common::readSetting(common::settingsFile(), common::SectionSistemas, key)));
    const auto first = r.text.find_first_not_of(' ');
    r.text = first == std::string::npos ? std::string() : r.text.substr(first);
    if (auto v = Decimal::parse(r.text)) r.value = v->round(2);
    return r;
}

class FiscalSalesBook : public books::BookDatesWindow {
public:
    FiscalSalesBook() : BookDatesWindow("Excel_Libro_Ventas_Win") {}

private:
    void openTables() override {
        nameWorkTablesForStation();
        BookDatesWindow::openTables();
        tables_.openEach({{"DetMovML"}, {"TEMPLIBROVENTAS"}, {"TEMPLIBROVENTAS1"}});
    }

    bool produce() override {
        if (!ratesGiven()) return false;
        complete_ = true;
        leftOut_.clear();
        build();
        sheet_.Init();
        book();
        if (!complete_) books::warnIncomplete("los documentos o de sus líneas");
        if (!leftOut_.empty()) warnLeftOut();
        books::deliverBook(sheet_, books::bookFileName("Libro de ventas", GLO.FECHADESDE, GLO.FECHAHASTA));
        return true;
    }

    // The general rate must be a positive number: a book without it would leave every taxed amount
    // out. The reduced rate may be 0 or missing (a company without one: its columns stay 0), but not
    // negative nor something else than a number. Every rate that is wrong is named in one message,
    // with the window, tab and field where it is set.
    bool ratesGiven() {
        const Rate a = readRate("IVAA", "general", "-A (Normal):"), b = readRate("IVAB", "reducida", "-B");
        std::vector<std::string> problems;
        const auto check = [&problems](const Rate& r, bool mayBeZero) {
            std::string problem;
            if (r.text.empty()) {
                if (!mayBeZero) problem = "no está indicada";
            } else if (!r.value) {
                problem = "no es un número (\"" + r.text + "\")";
            } else if (r.value->sign() < 0) {
                problem = "es negativa (" + r.text + ")";
            } else if (r.value->isZero() && !mayBeZero) {
                problem = "es cero";
            }
            if (!problem.empty())
                problems.push_back(std::string("la alícuota ") + r.name + " (campo \"" + r.field + "\") " + problem + ".");
        };
        check(a, false);
        check(b, true);
        if (!problems.empty()) {
            std::string text = "No se puede generar el libro de ventas:";
            for (const auto& p : problems) text += "|" + p;
            text += problems.size() > 1 ? "|Indíquelas" : "|Indíquela";
            ui::warning(text + " en \"Parámetros generales\", pestaña \"Impuestos\".");
            select("?GLO:FECHADESDE");
            return false;
        }
        rateA_ = *a.value;
        rateB_ = b.value ? *b.value : Decimal();
        return true;
    }

    // ---- build phase: one work line per document of the book

    // Groups the writes to a work table into transactions of a few hundred, so a month of sales
    // does not wait for the disk once per line, without holding the database for the whole build.
    class Batch {
    public:
        explicit Batch(data::File& f) : file_(f) { begin(); }
        ~Batch() { end(); }
        void wrote() {
            if (open_ && ++writes_ >= 200) {
                end();
                begin();
            }
        }

    private:
        void begin() {
            writes_ = 0;
            open_ = file_.logout() == 0;
        }
        void end() {
            if (open_) file_.commit();
            open_ = false;
        }
        data::File& file_;
        bool open_ = false;
        int writes_ = 0;
    };

    // Empties a work table line by line, showing each line's voucher: the lines for which `goes` is
    // true.
    template <typename Rec>
    void emptyWorkTable(const data::Table<Rec>& table, const std::function<bool(const Rec&)>& goes) {
        auto& lines = data::Access(table);
        auto& LINE = data::record(table);
        lines.PrepareUse();
        Batch batch(data::file(table));
        lines.SetOrder(lines.keyIndex("KEYLIBV01"));
        while (books::nextRecord(lines, complete_)) {
            if (!goes(LINE)) continue;
            GLO.MENSAJE2 = "Eliminando registros en tabla temporal..." + LINE.NRODOC.str();
            common::WINDOW_MEN().display();
            lines.DeleteRecord();
            batch.wrote();
        }
    }

    void build() {
        common::WaitMessage wait("Un momento por favor...", "Eliminando registros en tabla temporal...");
        build_ = buildKeys().start();
        emptyWorkTable<TEMPLIBROVENTAS_Record>(TEMPLIBROVENTAS, [this](const auto& LIBV) {
            return buildKeys().over(LIBV.NROCONTROLCOMPRA.str(), build_);
        });
        emptyWorkTable<TEMPLIBROVENTAS1_Record>(TEMPLIBROVENTAS1, [](const auto&) { return true; });
        wait.show("Un momento por favor...", "Procesando su información..");
        {
            Batch batch(data::file(TEMPLIBROVENTAS));
            documents(batch);
        }
        GLO.MENSAJE = "";
        GLO.MENSAJE2 = "";
        GLO.MENSAJE3 = "";
    }

    void documents(Batch& batch) {
        auto& CPD = data::record(CpdocuML);
        auto& documents = data::Access(CpdocuML);
        data::file(CpdocuML).clear();
        CPD.FECEMIS = GLO.FECHADESDE;
        CPD.TIPTRAN = "";
        CPD.TIPREG = 0;
        documents.SetOrderFrom(documents.keyIndex("KEYCPD08"));
        while (books::nextRecord(documents, complete_)) {
            GLO.MENSAJE3 = "Procesando..." + data::record(TEMPLIBROVENTAS).NRODOC.str();
            common::WINDOW_MEN().display();
            if (CPD.FECEMIS < GLO.FECHADESDE) continue;
            if (CPD.FECEMIS > GLO.FECHAHASTA) return;
            const std::string type = CPD.TIPTRAN.str();
            if (CPD.TIPREG != 1 || CPD.TIPODOC == 3 || CPD.AFECTALIBRO != 0) continue;
            if (type != "FAC" && type != "N/D" && type != "N/CxFAC" && type != "N/CxGIRO" && type != "N/CxN/D" &&
                type != "DEVxFAC" && type != "N/CxRETIMP")
                continue;
            auto& PRO = data::record(ProCliML);
            data::file(ProCliML).clear();
            PRO.TIPREG = 1;
            PRO.CODIGO = CPD.CODIGO;
            if (data::Access(ProCliML).FetchQuiet("KEYPRO01") != core::Benign) {
                leaveOut("el cliente no existe");
                continue;
            }
            Accumulators acc;
            const std::size_t said = leftOut_.size();
            const int lines = fill(type, acc);
            if (acc.zero()) {
                // nothing of it reaches the book: said, unless it was said already or there is nothing to lose
                if (leftOut_.size() == said && (!CPD.MONTOTOT.get().isZero() || !CPD.MONTORETIMP.get().isZero()))
                    leaveOut((lines == 0 ? "no tiene líneas" : "ninguno de sus montos entra en el libro") +
                             std::string(" (su total es ") + CPD.MONTOTOT.get().toString(2) + ")");
                continue;
            }
            if (!addWorkLine(type, acc)) {
                leaveOut("no se pudo guardar su línea en la tabla de trabajo");
                continue;
            }
            batch.wrote();
        }
    }

    // The accumulators of the customer's class; none for a class that is neither.
    ClassAmounts* classOf(Accumulators& acc) {
        const std::string kind = data::record(ProCliML).TIPOCLI.str();
        if (kind == "Contribuyente") return &acc.CON;
        if (kind == "Consumidor Final") return &acc.NO_CON;
        leaveOut("el tipo de cliente \"" + kind + "\" no es Contribuyente ni Consumidor Final");
        return nullptr;
    }

    // Adds an amount at `rate` to the class: exempt at rate 0, else at rate A or B; false when the
    // rate is none of them.
    bool addAtRate(ClassAmounts& c, const Decimal& rate, const Decimal& exempt, const Decimal& base,
                   const Decimal& tax) {
        if (rate.isZero()) {
            c.EXENTAS = money(c.EXENTAS + exempt);
        } else if (rate == rateA_) {
            c.BASE_A = money(c.BASE_A + base);
            c.IVA_A = money(c.IVA_A + tax);
            c.BASEIVA_A = money(c.BASE_A + c.IVA_A);
        } else if (rate == rateB_) {
            c.BASE_B = money(c.BASE_B + base);
            c.IVA_B = money(c.IVA_B + tax);
            c.BASEIVA_B = money(c.BASE_B + c.IVA_B);
        } else {
            return false;
        }
        return true;
    }

    // Fills the accumulators of the current document; the number of its lines read for the types
    // taken from their lines, -1 for the others.
    int fill(const std::string& type, Accumulators& acc) {
        const auto& CPD = data::record(CpdocuML);
        if (type == "FAC" || type == "DEVxFAC") {
            ClassAmounts* c = classOf(acc);
            auto& DET = data::record(DetMovML);
            auto& lines = data::Access(DetMovML);
            data::file(DetMovML).clear();
            DET.CONTROL = CPD.CONTROL;
            DET.CODPRO = "";
            lines.SetOrderFrom(lines.keyIndex("KEYDET03"));
            bool otherRate = false;
            int read = 0;
            while (books::nextRecord(lines, complete_)) {
                if (DET.CONTROL.raw() != CPD.CONTROL.raw()) break;
                ++read;
                if (!c) continue;
                if (!addAtRate(*c, DET.IMPPOR, DET.TOTAL, money(DET.CANTIDAD.get() * DET.PRECOSUNI.get()), DET.MONTOIMP))
                    otherRate = true;
            }
            if (otherRate) leaveOut("tiene líneas a una alícuota que no es 0, " + rateA_.toString() + " ni " + rateB_.toString());
            acc.MONTORETENCION = type == "DEVxFAC" ? CPD.MONTORETIMP.get() : Decimal();
            return read;
        }
        if (type == "N/CxRETIMP" || CPD.COMORETIMP != 0) {
            // a tax withholding only: the withheld tax under the taxpayers' rate-A tax
            acc.CON.IVA_A = CPD.MONTORETIMP;
            return -1;
        }
        ClassAmounts* c = classOf(acc);
        if (!c) return -1;
        const Decimal total = CPD.MONTOTOT, tax = CPD.MONTOIMP;
        if (!addAtRate(*c, CPD.PORIMP, CPD.TOTALEXENTAS, money(total - tax), tax))
            leaveOut("su alícuota " + CPD.PORIMP.get().toString() + " no es 0, " + rateA_.toString() + " ni " +
                     rateB_.toString());
        return -1;
    }

    // Writes the document's work line; false when it could not be added.
    bool addWorkLine(const std::string& type, const Accumulators& acc) {
        const auto& CPD = data::record(CpdocuML);
        auto& LIBV = data::record(TEMPLIBROVENTAS);
        data::file(TEMPLIBROVENTAS).clear();
        LIBV.TIPREG = 1;
        LIBV.FECHALIBRO = CPD.FECEMIS;
        const std::string_view control = CPD.CONTROL.raw();
        LIBV.NROCAJA.setRaw(control.size() > 2 ? control.substr(control.size() - 2) : control);  // the cash register
        LIBV.MODELOIMP.setRaw(CPD.MODELOIMP.raw());
        LIBV.SERIALIMP.setRaw(CPD.SERIALIMP.raw());
        LIBV.COM_FISCAL_DESDE = 0;
        LIBV.COM_FISCAL_HASTA = 0;
        LIBV.COM_FISCAL_Z = CPD.COM_FISCAL_Z;
        LIBV.NRODOC_DESDE = "0";
        LIBV.NRODOC_HASTA = "0";
        LIBV.NRODOC = books::numberText(CPD.COM_FISCAL, "N010");
        const bool charge = type == "FAC" || type == "N/D";
        LIBV.TIPODOC = charge ? 1 : 2;
        if (type == "DEVxFAC") LIBV.NRODOCAFE.setRaw(CPD.NUMREFDEV.raw());
        else if (!charge) LIBV.NRODOCAFE = books::numberText(books::textNumber(CPD.NUMREF.str()), "N010");
        LIBV.TIPOCLI.setRaw(data::record(ProCliML).TIPOCLI.raw());
        LIBV.RAZONSOCIAL.setRaw(CPD.NOMBRE.raw());
        LIBV.RIFCED.setRaw(CPD.RIF.raw());
        // invoices and debit notes add to the book; credit notes and returns take away from it
        const int sign = charge ? 1 : -1;
        const auto put = [sign](const ClassAmounts& c, auto& EXENTAS, auto& BASE_A, auto& IVA_A, auto& BASEIVA_A,
                                auto& BASE_B, auto& IVA_B, auto& BASEIVA_B) {
            EXENTAS = c.EXENTAS * sign;
            BASE_A = c.BASE_A * sign;
            IVA_A = c.IVA_A * sign;
            BASEIVA_A = c.BASEIVA_A * sign;
            BASE_B = c.BASE_B * sign;
            IVA_B = c.IVA_B * sign;
            BASEIVA_B = c.BASEIVA_B * sign;
        };
        put(acc.CON, LIBV.CONEXENTAS, LIBV.CONBASE_A, LIBV.CONIVA_A, LIBV.CONBASEIVA_A, LIBV.CONBASE_B,
            LIBV.CONIVA_B, LIBV.CONBASEIVA_B);
        put(acc.NO_CON, LIBV.NO_CONEXENTAS, LIBV.NO_CONBASE_A, LIBV.NO_CONIVA_A, LIBV.NO_CONBASEIVA_A,
            LIBV.NO_CONBASE_B, LIBV.NO_CONIVA_B, LIBV.NO_CONBASEIVA_B);
        LIBV.MONTORETENCION = acc.MONTORETENCION;
        LIBV.TIPTRAN.setRaw(CPD.TIPTRAN.raw());
        LIBV.NROCONTROLCOMPRA = build_;  // this build's line
        return data::Access(TEMPLIBROVENTAS).InsertQuiet() == core::Benign;
    }

    // Notes that the current document is not in the book, or not whole, and why.
    void leaveOut(const std::string& why) {
        const auto& CPD = data::record(CpdocuML);
        leftOut_.push_back(CPD.TIPTRAN.str() + " " + CPD.NUMREF.str() + " del " +
                           core::format(std::to_string(CPD.FECEMIS.get()), "@d06b") + " (cliente " +
                           CPD.CODIGO.str() + "): " + why);
    }

    void warnLeftOut() {
        std::string text = "Estos documentos no están completos en el libro de ventas:";
        constexpr std::size_t shown = 15;
        for (std::size_t i = 0; i < leftOut_.size() && i < shown; ++i) text += "|" + leftOut_[i];
        if (leftOut_.size() > shown) text += "|... y " + std::to_string(leftOut_.size() - shown) + " más.";
        ui::warning(text);
    }

    // ---- book phase

    void book() {
        Decimal T1, T2, T3, T4, T5, T6, T7;
        titles();
        int r = 8;
        auto& LIBV = data::record(TEMPLIBROVENTAS);
        auto& lines = data::Access(TEMPLIBROVENTAS);
        lines.SetOrder(lines.keyIndex("KEYLIB04"));
        while (books::nextRecord(lines, complete_)) {
            ui::yield();
            if (LIBV.NROCONTROLCOMPRA.str() != build_) continue;  // another session's build
            ++r;
            const Decimal V9 = LIBV.CONEXENTAS.get() + LIBV.NO_CONEXENTAS.get();
            const Decimal X1 = LIBV.CONBASE_A.get() + LIBV.NO_CONBASE_A.get();
            // the tax a return had withheld counts once, with the general rate's tax
            const Decimal withheld = LIBV.TIPTRAN == "DEVxFAC" ? LIBV.MONTORETENCION.get() : Decimal();
            const Decimal X2 = LIBV.CONIVA_A.get() + LIBV.NO_CONIVA_A.get() + withheld;
            const Decimal X3 = LIBV.CONBASE_B.get() + LIBV.NO_CONBASE_B.get();
            const Decimal X4 = LIBV.CONIVA_B.get() + LIBV.NO_CONIVA_B.get();
            books::dateCell(sheet_, r, 1, LIBV.FECHALIBRO);
            sheet_.WriteCell(r, 2, books::numberText(books::textNumber(LIBV.NRODOC.str()), "n_7"));
            sheet_.SetNumberFormat("########");
            sheet_.WriteCell(r, 3, LIBV.NROCAJA.str());
            sheet_.WriteCell(r, 4, LIBV.MODELOIMP.str());
            sheet_.WriteCell(r, 5, LIBV.SERIALIMP.str());
            sheet_.WriteCell(r, 6, std::to_string(LIBV.COM_FISCAL_Z.get()));
            sheet_.WriteCell(r, 7, LIBV.RAZONSOCIAL.str());
            sheet_.SetColumnWidth(40);
            sheet_.WriteCell(r, 8, LIBV.RIFCED.str());
            books::amountCell(sheet_, r, 9, V9, RowAmountFormat);
            books::amountCell(sheet_, r, 10, X1, RowAmountFormat);
            books::amountCell(sheet_, r, 11, X2, RowAmountFormat);
            books::amountCell(sheet_, r, 12, X3, RowAmountFormat);
            books::amountCell(sheet_, r, 13, X4, RowAmountFormat);
            books::amountCell(sheet_, r, 14, X1 + X2 + X3 + X4, RowAmountFormat);
            books::amountCell(sheet_, r, 15, V9 + X1 + X2 + X3 + X4, RowAmountFormat);
            T1 += V9;
            T2 += X1;
            T3 += X2;
            T4 += X3;
            T5 += X4;
            T6 += X1 + X2 + X3 + X4;
            T7 += V9 + X1 + X2 + X3 + X4;
        }

        // totals two rows below the last row, the summary by rate two rows further down
        r += 2;
        sheet_.WriteCell(r, 1, "Totales:");
        int column = 9;
        for (const Decimal& t : {T1, T2, T3, T4, T5, T6, T7}) books::amountCell(sheet_, r, column++, t);
        r += 2;
        column = 1;
        for (const char* title : {"CONCEPTO", "BASE IMPONIBLE", "ALICUOTA"})
            books::headerTitle(sheet_, r, column++, title, 0, false);
        r += 2;
        const std::pair<std::string, std::pair<Decimal, Decimal>> summary[] = {
            {"Ventas Internas No Gravadas (Exentas)", {T1, Decimal()}},
            {"Ventas Internas Gravadas por Alicuota General " + rateA_.toString(), {T2, T3}},
            {"Ventas Internas Gravadas por Alicuota " + rateB_.toString(), {T4, T5}}};
        for (const auto& [label, amounts] : summary) {
            sheet_.WriteCell(r, 1, label);
            books::amountCell(sheet_, r, 2, amounts.first);
            books::amountCell(sheet_, r, 3, amounts.second);
            ++r;
        }
    }

    void titles() {
        common::readCompanyRow(common::CompanyRead::KeepBuffer);
        const auto& PAR = data::record(ParameML);
        const core::Ymd from = core::ymdFromDate(GLO.FECHADESDE);
        sheet_.NewWorkbook();
        const std::pair<std::string, int> lines[] = {
            {PAR.NOMBRE.str(), 12},
            {PAR.DIRECC1.str(), 10},
            {"RIF " + PAR.NUMFISCAL.str(), 10},
            {"Libro de Ventas", 10},
            {std::string("Periodo: ") + MonthNames[from.month - 1] + "-" + books::numberText(from.year, "n04"), 10}};
        int row = 1;
        for (const auto& [text, size] : lines) {
            sheet_.WriteCell(row++, 1, text);
            sheet_.SetCellBold(1);
            sheet_.SetCellFontSize(size);
        }
        const std::string a = rateA_.toString(), b = rateB_.toString();
        const std::string header[] = {"Fecha",
                                      "Comp. fiscal",
                                      "Caja",
                                      "Modelo",
                                      "Serial",
                                      "Comp. Z",
                                      "Razón social/Nombre apellido",
                                      "RIF/C.I.",
                                      "Exentas",
                                      "BI " + a + "%",
                                      "Alicuota " + a + "%",
                                      "BI " + b + "%",
                                      "Alicuota " + b + "%",
                                      "Base mas " + GLO.IDIMPUESTO.str(),
                                      "Total Ventas"};
        int column = 1;
        for (const auto& title : header) {
            // the book's header cells have no fill pattern of their own
            books::headerTitle(sheet_, 7, column, title, column == 7 ? 40 : 0, false);
            ++column;
        }
    }

    services::MSEXCELCLASS sheet_;
    std::string build_;  // this build's key
    Decimal rateA_, rateB_;
    bool complete_ = true;
    std::vector<std::string> leftOut_;
};

}  // namespace

void Excel_Libro_Ventas_Win() {
    FiscalSalesBook w;
    w.Run();
}

}  // namespace catalogues
