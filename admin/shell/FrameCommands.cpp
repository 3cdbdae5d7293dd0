// The request line of the fiscal reports.
#include "admin/shell/FrameCommands.h"

#include "platform/core/Text1252.h"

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
    constexpr std::string_view Error = "ERROR|";
    if (answer.size() < Error.size() || core::upper1252(std::string_view(answer).substr(0, Error.size())) != Error)
        return std::nullopt;
    return std::string(core::clipUtf8(answer.substr(Error.size())));
}

}  // namespace calvento
