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
#include "importer/ImportRun.h"
#include "importer/ImportSummary.h"
#include "importer/Passes.h"
#include "importer/Pregunta2_win.h"
#include "importer/Texts.h"
#include "importer/Writers.h"
#include "platform/core/ErrorCodes.h"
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

// The stock lines of the file that an earlier import into this database wrote already.
std::size_t stockLinesImportedBefore(const std::filesystem::path& name, LineFile::Encoding encoding,
                                     const std::unordered_set<std::uint64_t>& storedBefore) {
    if (storedBefore.empty()) return 0;
    LineFile file;
    if (file.open(name) != 0) return 0;
    file.encoding(encoding);
    std::size_t n = 0;
    while (file.next())
        if (lineTag(file.TEXTO()) == "08" && storedBefore.count(stockLineFingerprint(file.raw()))) ++n;
    return n;
}

// A file imported before, or holding stock lines imported before, is imported again only when the
// user says so: its stock would be added a second time.
bool mayImport(const ImportHistory& history, const std::string& key, std::size_t stockLinesBefore) {
    std::string question;
    if (const auto when = history.importedOn(key)) {
        question = std::string(texts::RepeatedImport) + *when + std::string(texts::RepeatedImportEnd);
    } else if (stockLinesBefore > 0) {
        question = std::string(texts::RepeatedStock) + std::to_string(stockLinesBefore) +
                   std::string(texts::RepeatedStockEnd);
    } else {
        return true;
    }
    return ui::message(question, std::string(texts::ConfirmCaption), core::Icon::Question,
                       {core::ButtonYes, core::ButtonNo}, 2) == 1;
}

void readLines(ImportRun& run) {
    LineFile& TEX = run.TEX;
    ImportReport& report = run.report;
    WriteBatch batch(data::file(CpdocuML), &report);
    batch.beforeCommit = [&run] { writeBalances(run); };
    batch.afterRefusal = [&run] { run.forget(); };
    while (TEX.next()) {
        report.line();
        const std::string& line = TEX.TEXTO();
        if (line[0] == '!') {
            report.ruler();
            continue;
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
        } else {
            report.read(kind::Otras);
            report.notWritten(kind::Otras, NotWritten::Skipped, run.where(),
                              "la sección " + core::toUtf8(tag) + " no se importa", TEX.raw());
        }
        if (tag == "07") common::GLO.MENSAJE3 = "";
        ui::yield();
        batch.step();
    }
    batch.commit();
    if (TEX.errorCode() != 0) {
        report.note("La lectura de " + TEX.name().string() + " se interrumpió después de la línea " +
                    std::to_string(TEX.lineNumber()) + ": " + core::errorText(TEX.errorCode()));
    }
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

    const ImportHistory history(programFolder() / texts::ProgramIniFile, ImportHistory::currentDatabase());
    const std::string key = history.keyOf(name);
    const std::unordered_set<std::uint64_t> storedBefore = history.storedBefore();
    if (!mayImport(history, key, stockLinesImportedBefore(name, encoding, storedBefore))) return;

    ImportReport report(programFolder() / texts::LogFile, "Importación de " + name.string());
    report.declare({kind::Zonas, kind::Vendedores, kind::Departamentos, kind::Productos, kind::Grupos,
                    kind::Existencias, kind::Seriales, kind::Clientes, kind::Proveedores, kind::Beneficiarios,
                    kind::CxC, kind::CxP, kind::Saldos, kind::Otras, kind::Blancas, kind::SerialesProcesados,
                    kind::ClientesRif, kind::ProveedoresRif});
    {
        common::WaitMessage wait(std::string(texts::Processing));
        ImportRun run(TEX, report);
        run.CONTADOR = 0;
        indexImportedDocuments(run);
        readLines(run);

        ProcesaSeriales(report, storedBefore);
        if (GLO.CAMBIARRIFCLIENTES == 1) RifCodigoClientes(report);
        if (GLO.CAMBIARRIFPROVEED == 1) RifCodigoProveedores(report);

        ui::message(std::string(texts::Finished), "", core::Icon::None, {core::ButtonOk});
        TEX.close();
    }
    history.remember(key);
    if (!history.rememberStored(report.confirmed()))
        report.note("No se pudo escribir " + history.storedFile().string());
    report.flush();
    showSummary(report);
}

}  // namespace sefrandel
