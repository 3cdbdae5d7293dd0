// The request line of the fiscal reports.
#include "admin/shell/FrameCommands.h"

#include "platform/core/Text1252.h"
#include "platform/services/FiscalPrinter.h"

namespace calvento {

std::string fiscalRequestLine(const ConfigFiscal_Record& CFI, char kind, const std::string& pais) {
    std::string line = std::to_string(static_cast<long>(CFI.NROCOLUMNAS)) + "|" +
                       std::to_string(unsigned(CFI.PUERTOSERIAL)) + "|" + std::to_string(unsigned(CFI.BAUDIOS)) +
                       "|" + std::to_string(unsigned(CFI.PARIDAD)) + "|" + std::to_string(unsigned(CFI.BITSPARADA)) +
                       "|" + std::to_string(unsigned(CFI.BITSDATOS)) + "|" + CFI.SERIALIMP.str() + "|" + kind + "|" +
                       std::to_string(unsigned(CFI.MODELOIMPFISCAL)) + "|" + pais + "\r";
    if (line.size() > 29999) line.resize(29999);
    return line;
}

bool fiscalSerialFits(std::string_view serial) {
    for (const char c : serial)
        if (c == '|' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

std::optional<std::string> fiscalRefusal(const std::string& answer) {
    const std::string_view done = services::FiscalReportDone;
    if (answer == done || answer.rfind(std::string(done) + "|", 0) == 0) return std::nullopt;
    std::string_view words = answer;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!words.empty() && blank(words.front())) words.remove_prefix(1);
    while (!words.empty() && blank(words.back())) words.remove_suffix(1);
    if (words.empty()) return std::string("La impresora fiscal no respondió.");
    constexpr std::string_view Error = "ERROR|";
    if (words.size() >= Error.size() && core::upper1252(words.substr(0, Error.size())) == Error)
        words.remove_prefix(Error.size());
    return std::string(core::clipUtf8(words));
}

}  // namespace calvento
