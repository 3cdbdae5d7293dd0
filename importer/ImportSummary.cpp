// The account shown at the end of an import.
#include "importer/ImportSummary.h"

#include "importer/Texts.h"
#include "platform/ui/Messages.h"

namespace sefrandel {

std::string summaryText(const ImportReport& report) {
    std::string text;
    for (const std::string& line : report.summaryLines()) text += line + "|";
    if (!report.firstInvalid().empty()) text += "Primera línea con datos inválidos: " + report.firstInvalid() + "|";
    if (report.lostInCommits())
        text += "Registros que la base de datos no confirmó: " + std::to_string(report.lostInCommits()) + "|";
    if (report.warnings()) text += "Líneas con avisos: " + std::to_string(report.warnings()) + "|";
    if (!report.logWritable())
        text += std::string(texts::LogUnwritable) + report.logFile().string() +
                (report.logFailure().empty() ? "" : " (" + report.logFailure() + ")") + "|";
    else if (report.totalNotWritten() || report.lostInCommits() || report.warnings())
        text += std::string(texts::SummaryLog) + report.logFile().string() + "|";
    if (text.empty()) text = "No se leyó ningún registro.";
    if (text.back() == '|') text.pop_back();
    return text;
}

void showSummary(const ImportReport& report) {
    ui::message(summaryText(report), std::string(texts::SummaryCaption), core::Icon::Information, {core::ButtonOk});
}

}  // namespace sefrandel
