// The geographic import.
#include "importer/ImportaEntidadesGeo.h"

#include <filesystem>
#include <string>

#include "common/Globals.h"
#include "common/WaitWindows.h"
#include "dictionary/FiscalCatalogues.h"
#include "importer/ImportReport.h"
#include "importer/ImportSummary.h"
#include "importer/LineFields.h"
#include "importer/LineFile.h"
#include "importer/TableWrites.h"
#include "importer/Texts.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/ui/Messages.h"

namespace sefrandel {
namespace {

constexpr std::string_view Paises = "Países";
constexpr std::string_view Estados = "Estados";
constexpr std::string_view Ciudades = "Ciudades";
constexpr std::string_view Otras = "Líneas de otros países";

// A row already there is what keeps each country and state once: counted, not logged.
void account(ImportReport& report, std::string_view k, const std::string& where, const WriteResult& r) {
    report.read(k);
    if (r.written) report.written(k, where);
    else report.notWritten(k, r.why, where, r.reason, {}, r.why != NotWritten::Present);
}

}  // namespace

void ImportaEntidadesGeo() {
    const std::string folder(core::clip(common::GLO.RUTAPROG.raw()));
    const std::filesystem::path name(folder + std::string(texts::GeoFile));
    LineFile TEX;
    if (const int rc = TEX.open(name); rc != 0) {
        ui::error(std::string(texts::OpenError) + core::errorText(rc) + std::string(texts::OpenErrorEnd),
                  std::string(texts::ErrorCaption));
        return;
    }
    const LineFile::Encoding encoding = LineFile::detect(name);
    if (encoding == LineFile::Encoding::Utf8) {
        ui::message(texts::Utf8File("EdsCiud.txt"), std::string(texts::ConfirmCaption), core::Icon::Information,
                    {core::ButtonOk});
    }
    TEX.encoding(encoding);
    ImportReport report(std::filesystem::path(common::GLO.RUTAPROG.str()) / texts::LogFile,
                        "Importación de " + name.string());
    report.declare({Paises, Estados, Ciudades, Otras});
    {
        common::WaitMessage wait(std::string(texts::Processing));
        for (auto* a : {&data::Access(EntidadGeo1), &data::Access(EntidadGeo2), &data::Access(EntidadGeo3)})
            a->PrepareUse(data::UseTypeUses);
        WriteBatch batch(data::file(EntidadGeo1), &report);
        auto& ENG1 = data::record(EntidadGeo1);
        auto& ENG2 = data::record(EntidadGeo2);
        auto& ENG3 = data::record(EntidadGeo3);
        while (TEX.next()) {
            const LineReader in(TEX.TEXTO());
            const std::string country(core::clip(in.columns(5, 12)));
            if (country != texts::GeoCountry) {
                if (!core::clip(TEX.TEXTO()).empty()) {
                    report.read(Otras);
                    report.notWritten(Otras, NotWritten::Skipped, {}, {}, {}, false);
                }
                continue;
            }
            ui::yield();
            if (!TEX.fault().empty()) {
                report.read(Ciudades);
                report.notWritten(Ciudades, NotWritten::Invalid, "línea " + std::to_string(TEX.lineNumber()),
                                  TEX.fault(), TEX.raw());
                continue;
            }
            const std::string state = in.text(22, 50);
            const std::string city = in.text(57, 86);
            common::GLO.MENSAJE2 = std::string(texts::GeoImporting) + core::toUtf8(country) + " " +
                                   core::toUtf8(state) + " " + core::toUtf8(city);
            common::WINDOW_MEN().display();
            const std::string where = "línea " + std::to_string(TEX.lineNumber());
            if (!TEX.warning().empty()) report.warn(Ciudades, where, TEX.warning(), TEX.raw());

            data::file(EntidadGeo1).clear();
            ENG1.NOMBREEGEO1.setRaw(core::upper1252(country));
            account(report, Paises, where, addRecord(data::Access(EntidadGeo1)));

            data::file(EntidadGeo2).clear();
            ENG2.NOMBREEGEO1.setRaw(core::upper1252(country));
            ENG2.NOMBREEGEO2.setRaw(core::upper1252(state));
            account(report, Estados, where, addRecord(data::Access(EntidadGeo2)));

            data::file(EntidadGeo3).clear();
            ENG3.NOMBREEGEO2.setRaw(core::upper1252(state));
            ENG3.NOMBREEGEO3.setRaw(core::upper1252(city));
            account(report, Ciudades, where, addRecord(data::Access(EntidadGeo3)));
            batch.step();
        }
        if (TEX.errorCode() != 0)
            report.note("La lectura de " + name.string() + " se interrumpió: " + core::errorText(TEX.errorCode()));
        batch.commit();
        TEX.close();
    }
    ui::message(std::string(texts::Finished), "", core::Icon::None, {core::ButtonOk});
    report.flush();
    showSummary(report);
}

}  // namespace sefrandel
