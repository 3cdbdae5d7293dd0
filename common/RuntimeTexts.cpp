// The runtime's Spanish texts given at start.
#include "common/RuntimeTexts.h"

#include <cstdlib>
#include <fstream>
#include <map>

#include "common/Settings.h"
#include "platform/core/Text1252.h"

#include "platform/core/DateTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Picture.h"

namespace common {

const std::vector<std::pair<std::string, std::string>>& runtimeTexts() {
    static const std::vector<std::pair<std::string, std::string>> texts = {
        {"CLACHARSET", "WINDOWS"},
        {"CLAMONTH", "Enero,Febrero,Marzo,Abril,Mayo,Junio,Julio,Agosto,Septiembre,Octubre,Noviembre,Diciembre"},
        {"CLAMON", "Ene,Feb,Mar,Abr,May,Jun,Jul,Ago,Sep,Oct,Nov,Dic"},
        {"CLABUTTON", "Aceptar,&Si,&No,&Abortar,&Reintentar,&Ignorar,Cancelar,&Help"},
        {"CLAMSG2", "El archivo no existe"},
        {"CLAMSG3", "El path no existe"},
        {"CLAMSG4", "Demasiados archivos abiertos"},
        {"CLAMSG5", "Acceso denegado"},
        {"CLAMSG7", "Corrupcion de la memoria"},
        {"CLAMSG8", "Memoria insuficiente"},
        {"CLAMSG30", "La clave no se encuentra"},
        {"CLAMSG32", "El archivo aun esta LOCKeado"},
        {"CLAMSG33", "El registro no esta disponible"},
        {"CLAMSG35", "El registro no se encuentra"},
        {"CLAMSG36", "Archivo con datos invalidos"},
        {"CLAMSG37", "El archivo no esta abierto"},
        {"CLAMSG38", "Archivo con claves invalidas"},
        {"CLAMSG40", "Cracion de claves duplicadas"},
        {"CLAMSG43", "El registro aun esta HOLDeado"},
        {"CLAMSG45", "Nombre de archivo invalido"},
        {"CLAMSG46", "Se debe reconstruir el archivo de claves"},
        {"CLAMSG47", "El registro no coincide con su definicion"},
        {"CLAMSG48", "Imposible registrar la transaccion"},
        {"CLAMSG52", "El archivo ya esta abierto"},
        {"CLAMSG53", "Archivo DBase con header corrupto"},
        {"CLAMSG54", "El archivo no tiene el atributo CREATE"},
        {"CLAMSG56", "Ya hay una transaccion en progreso"},
        {"CLAMSG57", "Archivo MEMO invalido"},
        {"CLAMSG63", "Se necesita acceso exclusivo"},
        {"CLAMSG64", "Violacion de acceso compartido"},
        {"CLAMSG65", "Imposible hacer un ROLLBACK"},
        {"CLAMSG73", "El archivo MEMO no existe"},
        {"CLAMSG75", "Descriptor de tipo de campo invalido"},
        {"CLAMSG76", "Argumento del BUILD invalido"},
        {"CLAMSG77", "Imposible acceder al indice"},
        {"CLAMSG78", "Cantidad de argumento invalida en EVALUATE"},
        {"CLAMSG79", "Tipo de dato no soportado para este archivo"},
        {"CLAMSG80", "Funcion no soportada para este archivo"},
        {"CLAMSG81", "FileDriver: Error desconocido"},
        {"CLAMSG88", "Longitud invalida de la clave"},
        {"CLAMSG89", "El registro fue modificado desde otra terminal"},
        {"CLAMSG90", "FileDriver: Error"},
        {"CLAMSG800", "Expresion ilegal en el EVALUATE"},
        {"CLAMSG801", "No existe una variable en el EVALUATE"},
    };
    return texts;
}

namespace {

// Gives the runtime a set of texts: month names to the date pictures, CLAMSGn as the text of
// file error n.
void install(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::string months, shortMonths;
    for (const auto& [key, text] : texts) {
        if (key == "CLAMONTH") {
            months = text;
        } else if (key == "CLAMON") {
            shortMonths = text;
        } else if (key.rfind("CLAMSG", 0) == 0) {
            core::setErrorText(std::atoi(key.c_str() + 6), text);
        }
        // CLACHARSET: records are kept in Windows-1252 already. CLABUTTON: the message boxes
        // carry their Spanish button texts themselves.
    }
    core::setMonthNames(months, shortMonths);
}

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

}  // namespace

void installRuntimeTexts() { install(runtimeTexts()); }

std::string weekdayName(std::int32_t day, bool english) {
    static const char* const spanish[] = {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"};
    static const char* const inEnglish[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                            "Saturday"};
    const int w = core::weekday(day);
    return english ? inEnglish[w] : spanish[w];
}

std::string statusBarDate(std::int32_t day, bool english) {
    if (!english) return weekdayName(day, false) + ", " + core::format(std::to_string(day), "@D8");
    // the date in the weekday's language: the month of the picture "@D8" in English too
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const core::Ymd d = core::ymdFromDate(day);
    return weekdayName(day, true) + ", " + (d.day < 10 ? " " : "") + std::to_string(d.day) + " " +
           months[d.month - 1] + " " + std::to_string(d.year);
}

std::filesystem::path localeFile() { return settingsFile().parent_path() / LocaleFileName; }

bool loadLocaleFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::map<std::string, std::string> given;
    std::string line;
    while (std::getline(in, line)) {
        // a line in Windows-1252 (the runtime's own files) is taken to UTF-8 first
        if (!core::fromUtf8(line)) line = core::toUtf8(line);
        const std::string text = trimmed(line);
        if (text.empty() || text.front() == ';' || text.front() == '[') continue;
        const auto eq = text.find('=');
        if (eq == std::string::npos) continue;
        given[core::upperUtf8(trimmed(std::string_view(text).substr(0, eq)))] = trimmed(std::string_view(text).substr(eq + 1));
    }
    // the file's texts over the Spanish ones; keys it does not give keep theirs
    std::vector<std::pair<std::string, std::string>> texts = runtimeTexts();
    for (auto& [key, value] : texts) {
        const auto it = given.find(key);
        if (it != given.end()) value = it->second;
    }
    install(texts);
    return true;
}

}  // namespace common
