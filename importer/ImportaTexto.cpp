// Phase II of the legacy import.
#include "importer/ImportaTexto.h"

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/Globals.h"
#include "common/WaitWindows.h"
#include "dictionary/Documents.h"
#include "importer/Globals.h"
#include "importer/ImportHistory.h"
#include "importer/ImportLedger.h"
#include "importer/ImportRun.h"
#include "importer/ImportSummary.h"
#include "importer/Passes.h"
#include "importer/Pregunta2_win.h"
#include "importer/Texts.h"
#include "importer/Writers.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Picture.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/ui/Messages.h"

namespace sefrandel {
namespace {

// The program folder's file `name` ("/ADMIN.TXT"), as GLO:RUTAPROG names the folder.
std::filesystem::path programFile(std::string_view name) {
    return std::filesystem::path(std::string(core::clip(common::GLO.RUTAPROG.raw())) + std::string(name));
}

std::filesystem::path programFolder() { return std::filesystem::path(common::GLO.RUTAPROG.str()); }

// The writer of each tag, the kind its lines are counted under and the last column its writer
// reads; the tags the import leaves out (03, 05, 06 and any other) have none.
using Writer = void (*)(ImportRun&);
struct Tag {
    std::string_view tag;
    Writer write;
    std::string_view kind;
    std::size_t lastColumn;
};
constexpr Tag Tags[] = {
    {"01", ImportaZonas, kind::Zonas, 58},
    {"02", ImportaVendedores, kind::Vendedores, 58},
    {"04", ImportaDepartamentos, kind::Departamentos, 58},
    {"07", ImportaInventario, kind::Productos, 314},
    {"08", ImportaExistencias, kind::Existencias, 86},
    {"09", ImportaSeriales, kind::Seriales, 32},
    {"10", ImportaClientes, kind::Clientes, 253},
    {"11", ImportaProveedores, kind::Proveedores, 238},
    {"12", ImportaCxC, kind::CxC, 164},
    {"13", ImportaCxP, kind::CxP, 164},
};
const Tag* tagOf(std::string_view tag) {
    for (const Tag& t : Tags)
        if (t.tag == tag) return &t;
    return nullptr;
}

std::string lineTag(const std::string& line) { return std::string(core::clip(std::string_view(line).substr(0, 2))); }

// The stock lines of the file that an import of another file into this database wrote already
// (the lines an earlier import of this same file imported are not imported again).
std::size_t stockLinesImportedBefore(const std::filesystem::path& name, LineFile::Encoding encoding,
                                     const std::unordered_set<std::uint64_t>& storedBefore,
                                     const ImportLedger& ledger) {
    if (storedBefore.empty()) return 0;
    LineFile file;
    if (file.open(name) != 0) return 0;
    file.encoding(encoding);
    std::size_t n = 0;
    while (file.next()) {
        if (lineTag(file.TEXTO()) == "08" && !ledger.imported(file.lineNumber()) &&
            storedBefore.count(stockLineFingerprint(file.raw())))
            ++n;
    }
    return n;
}

// A file imported to its end before, or holding stock lines of another file imported before, is
// imported again only when the user says so.
bool mayImport(const ImportLedger& ledger, std::size_t stockLinesBefore) {
    std::string question;
    if (const auto when = ledger.finishedOn()) {
        question = std::string(texts::RepeatedImport) + core::format(std::to_string(*when), "@d06") +
                   std::string(texts::RepeatedImportEnd);
    } else if (stockLinesBefore > 0) {
        question = std::string(texts::RepeatedStock) + std::to_string(stockLinesBefore) +
                   std::string(texts::RepeatedStockEnd);
    } else {
        return true;
    }
    return ui::message(question, std::string(texts::ConfirmCaption), core::Icon::Question,
                       {core::ButtonYes, core::ButtonNo}, 2) == 1;
}

// Where an import that stopped stopped.
std::string stoppedWhere(const ImportRun& run) {
    if (run.stoppedAfter == 0) return "antes de leer el archivo";
    return "después de la línea " + std::to_string(run.stoppedAfter);
}

// The database no longer answers: the import stops after the line read last, and the lines left
// are counted, not read.
void stop(ImportRun& run, const std::string& reason) {
    run.stopped = reason;
    run.stoppedAfter = run.TEX.lineNumber();
    while (run.TEX.next()) ++run.unread;
    run.report.notRead(run.unread);
    run.report.note("La importación se detuvo " + stoppedWhere(run) + ": se perdió la conexión con la base de datos (" +
                    reason + "); " + std::to_string(run.unread) + " líneas no se leyeron");
}

// What a batch of lines writes last, before it commits: its parties' balances, the highest document
// number it took, and its lines as imported.
bool finishBatch(ImportRun& run, std::string& why) {
    if (!writeBalances(run, why)) return false;
    if (run.numberingHeld) {
        if (const WriteResult r = run.ledger.numbered(run.CONTADOR); !r) {
            why = "no se pudo anotar el último número de documento: " + r.reason;
            return false;
        }
    }
    if (const WriteResult r = run.ledger.writeBatchLines(); !r) {
        why = "no se pudieron anotar las líneas importadas: " + r.reason;
        return false;
    }
    return true;
}

// Reads one line and writes its records.
void readLine(ImportRun& run) {
    LineFile& TEX = run.TEX;
    ImportReport& report = run.report;
    report.line();
    const std::string& line = TEX.TEXTO();
    if (line[0] == '!') {
        report.ruler();
        return;
    }
    const std::string tag = lineTag(line);
    const Tag* t = tagOf(tag);
    if (core::clip(line).empty()) {
        report.read(kind::Blancas);
        report.notWritten(kind::Blancas, NotWritten::Skipped, run.where(), "línea en blanco");
    } else if (!TEX.fault().empty()) {
        // A control character would cut a name short or break a line in two; an unknown
        // character would be stored as another.
        const std::string_view k = t ? t->kind : kind::Otras;
        report.read(k);
        report.notWritten(k, NotWritten::Invalid, run.where(), TEX.fault(), TEX.raw());
        run.ledger.lineNotImported();
    } else if (t && run.ledger.imported(TEX.lineNumber())) {
        // imported by an earlier import of this file: its records are there
        report.read(t->kind);
        report.notWritten(t->kind, NotWritten::Present, run.where(), {}, {}, false);
        ++run.importedBefore;
    } else if (t) {
        // What the reader changed, and text past the last column the writer reads, are said.
        if (!TEX.warning().empty()) report.warn(t->kind, run.where(), TEX.warning(), TEX.raw());
        if (TEX.raw().size() > t->lastColumn) {
            report.warn(t->kind, run.where(),
                        "el texto después de la columna " + std::to_string(t->lastColumn) +
                            " no se importa: la sección " + std::string(t->tag) + " no lee más allá",
                        TEX.raw());
        }
        t->write(run);
        const ImportReport::LineOutcome& done = report.lineOutcome();
        if ((done.written || done.present) && !done.notImported && !done.failed)
            run.ledger.lineImported(TEX.lineNumber());
        else
            run.ledger.lineNotImported();
    } else {
        report.read(kind::Otras);
        report.notWritten(kind::Otras, NotWritten::Skipped, run.where(),
                          "la sección " + core::toUtf8(tag) + " no se importa", TEX.raw());
    }
    if (tag == "07") common::GLO.MENSAJE3 = "";
}

void readLines(ImportRun& run) {
    LineFile& TEX = run.TEX;
    ImportReport& report = run.report;
    WriteBatch batch(data::file(CpdocuML), &report);
    batch.beforeCommit = [&run](std::string& why) { return finishBatch(run, why); };
    batch.ended = [&run](bool committed) {
        run.ledger.batchEnded(committed);
        run.numberingHeld = false;
        if (!committed) run.forget();  // what the batch wrote is gone
    };
    // Where the batch under way began: a batch the database undid on another station's lock is
    // read again from its first line, with the counters its lines changed as they were then (its
    // documents are numbered again after the highest number committed).
    struct BatchStart {
        LineFile::Place place;
        std::int32_t counter;
        std::uint64_t importedBefore;
    } start{};
    batch.began = [&] { start = {TEX.place(), run.CONTADOR, run.importedBefore}; };
    batch.began();
    batch.redo = [&] {
        if (!TEX.seek(start.place)) return false;
        run.CONTADOR = start.counter;
        run.importedBefore = start.importedBefore;
        return true;
    };
    for (;;) {
        while (TEX.next()) {
            readLine(run);
            ui::yield();
            if (report.lineOutcome().failed) {
                // The database refused a read or a write: the batch is given up whole (or done
                // again, when another station's lock undid it), and the import stops when the
                // database no longer answers.
                const std::string reason = report.lineOutcome().failure;
                batch.abandon(reason);
                if (!batch.redoing() && !ImportLedger::databaseAnswers()) return stop(run, reason);
                continue;
            }
            if (!batch.step() && !batch.redoing() && !ImportLedger::databaseAnswers())
                return stop(run, report.lastRefusal());
        }
        if (batch.commit()) break;
        if (batch.redoing()) continue;  // its lines are read again
        if (!ImportLedger::databaseAnswers()) return stop(run, report.lastRefusal());
        break;
    }
    if (TEX.errorCode() != 0) {
        report.note("La lectura de " + TEX.name().string() + " se interrumpió después de la línea " +
                    std::to_string(TEX.lineNumber()) + ": " + core::errorText(TEX.errorCode()));
    }
    if (run.importedBefore) {
        report.note(std::to_string(run.importedBefore) +
                    " líneas ya se habían importado desde este mismo archivo y no se importaron otra vez");
    }
}

// Why the import did not end complete (empty when it did): the lost connection, the records the
// database did not write, or the file that could not be read to its end.
std::string whyIncomplete(const ImportRun& run, const ImportReport& report, const std::string& passes) {
    std::vector<std::string> why;
    if (!run.stopped.empty())
        why.push_back("se perdió la conexión con la base de datos " + stoppedWhere(run) + " (" + run.stopped + ")");
    else if (!passes.empty())
        why.push_back("se perdió la conexión con la base de datos después de leer el archivo (" + passes + ")");
    if (const std::uint64_t n = report.refusedByDatabase())
        why.push_back("la base de datos no grabó " + std::to_string(n) + " registros");
    if (run.TEX.errorCode() != 0)
        why.push_back("la lectura de ADMIN.TXT se interrumpió después de la línea " +
                      std::to_string(run.TEX.lineNumber()));
    std::string text;
    for (const std::string& w : why) text += (text.empty() ? "" : "; ") + w;
    return text;
}

}  // namespace

void ImportaTexto() {
    GLO.CAMBIARRIFCLIENTES = 0;
    GLO.CAMBIARRIFPROVEED = 0;
    GLO.IMPORTARPROVEEBNENEFI = 0;
    if (!Pregunta2_win()) return;  // "&Cancelar" gives the import up

    const std::filesystem::path name = programFile(texts::ImportFile);
    LineFile TEX;
    if (const int rc = TEX.open(name); rc != 0) {
        ui::error(std::string(texts::OpenError) + core::errorText(rc) + std::string(texts::OpenErrorEnd),
                  std::string(texts::ErrorCaption));
        return;
    }
    // The converter writes Windows-1252; a file saved as UTF-8 since is read as such, and said so.
    const LineFile::Encoding encoding = LineFile::detect(name);
    if (encoding == LineFile::Encoding::Utf8) {
        ui::message(texts::Utf8File("ADMIN.TXT"), std::string(texts::ConfirmCaption), core::Icon::Information,
                    {core::ButtonOk});
    }
    TEX.encoding(encoding);

    // What earlier imports of this file committed, and whether it was imported to its end.
    ImportLedger ledger;
    if (std::string why; !ledger.load(ImportHistory::contentKey(name), why)) {
        ui::error(std::string(texts::NoLedger) + why, std::string(texts::ErrorCaption));
        GLO.IMPORTACIONINCOMPLETA = 1;
        return;
    }
    const ImportHistory history(programFolder() / texts::ProgramIniFile, ImportHistory::currentDatabase());
    const std::unordered_set<std::uint64_t> storedBefore = history.storedBefore();
    if (!mayImport(ledger, stockLinesImportedBefore(name, encoding, storedBefore, ledger))) return;

    ImportReport report(programFolder() / texts::LogFile, "Importación de " + name.string());
    report.declare({kind::Zonas, kind::Vendedores, kind::Departamentos, kind::Productos, kind::Grupos,
                    kind::Existencias, kind::Seriales, kind::Clientes, kind::Proveedores, kind::Beneficiarios,
                    kind::CxC, kind::CxP, kind::Saldos, kind::Otras, kind::Blancas, kind::SerialesProcesados,
                    kind::ClientesRif, kind::ProveedoresRif});
    std::string incomplete;
    {
        common::WaitMessage wait(std::string(texts::Processing));
        ImportRun run(TEX, report, ledger);
        run.CONTADOR = 0;
        if (std::string why; !indexImportedDocuments(run, why)) stop(run, why);
        else readLines(run);

        // The passes after the lines, unless the database no longer answers.
        std::string passes;
        if (run.stopped.empty() && ProcesaSeriales(report, ledger, passes, storedBefore) &&
            (GLO.CAMBIARRIFCLIENTES != 1 || RifCodigoClientes(report, passes)) &&
            (GLO.CAMBIARRIFPROVEED != 1 || RifCodigoProveedores(report, passes)))
            passes.clear();
        else if (run.stopped.empty())
            report.note("Los procesos después de la importación se detuvieron: se perdió la conexión con la base de "
                        "datos (" + passes + ")");

        incomplete = whyIncomplete(run, report, passes);
        // Only a file imported to its end is noted as imported.
        if (incomplete.empty()) {
            if (const WriteResult r = ledger.finished(core::today()); !r)
                incomplete = "no se pudo anotar que el archivo se importó completo (" + r.reason + ")";
        }
        if (incomplete.empty()) {
            ui::message(std::string(texts::Finished), "", core::Icon::None, {core::ButtonOk});
        } else {
            GLO.IMPORTACIONINCOMPLETA = 1;
            report.note("La importación quedó incompleta: " + incomplete);
            ui::error(texts::Incomplete(incomplete), std::string(texts::ErrorCaption));
        }
        TEX.close();
    }
    if (const std::string why = history.rememberStored(report.confirmed()); !why.empty())
        report.note("No se pudo escribir " + history.storedFile().string() + ": " + why);
    report.flush();
    showSummary(report);
}

}  // namespace sefrandel
