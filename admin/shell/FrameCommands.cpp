// The request line of the fiscal reports.
#include "admin/shell/FrameCommands.h"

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

}  // namespace calvento
