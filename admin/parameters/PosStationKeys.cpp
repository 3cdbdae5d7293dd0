// The point-of-sale keys of the settings file, as one table.
#include "admin/parameters/PosStationKeys.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "platform/ui/Messages.h"

namespace calvento {

using common::DCT;

namespace {

// The characters of UTF-8 text.
std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// The first `width` characters of UTF-8 text.
std::string cut(const std::string& text, int width) {
    std::size_t i = 0;
    for (int n = 0; i < text.size() && n < width; ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

PosKey textKey(std::string name, int width, std::function<std::string&(PosStation&)> at) {
    return {std::move(name), common::SectionSistemas, nullptr, width, common::MissingKey,
            [at](const PosStation& s) { return at(const_cast<PosStation&>(s)); },
            [at, width](PosStation& s, const std::string& v) { at(s) = cut(v, width); }};
}

template <typename T>
PosKey numberKey(const char* name, std::uint8_t* global, T PosStation::*member) {
    return {name, common::SectionSistemas, global, 0, common::MissingKey,
            [member](const PosStation& s) { return std::to_string(static_cast<long long>(s.*member)); },
            [member](PosStation& s, const std::string& v) { s.*member = static_cast<T>(common::settingNumber(v)); }};
}

std::string buttonKey(const char* prefix, int page, int button) {
    return prefix + std::to_string(page + 1) + "_" + std::to_string(button + 1);
}

// The keys both orders share: pictures, then each page's products and captions, the labels and
// the cash-flow control.
std::vector<PosKey> sharedKeys() {
    std::vector<PosKey> keys;
    for (int p = 0; p < PosPages; ++p)
        for (int b = 0; b < PosButtons; ++b)
            keys.push_back(textKey(buttonKey("Imagen_pos_", p, b), 120,
                                   [p, b](PosStation& s) -> std::string& { return s.IMAGEN[p][b]; }));
    for (int p = 0; p < PosPages; ++p) {
        for (int b = 0; b < PosButtons; ++b)
            keys.push_back(textKey(buttonKey("Producto_pos_", p, b), 15,
                                   [p, b](PosStation& s) -> std::string& { return s.PRODUCTO[p][b]; }));
        for (int b = 0; b < PosButtons; ++b)
            keys.push_back(textKey(buttonKey("Descrip_pos_", p, b), 15,
                                   [p, b](PosStation& s) -> std::string& { return s.DESCRIP[p][b]; }));
    }
    for (int p = 0; p < PosPages; ++p)
        keys.push_back(textKey("Etiqueta" + std::to_string(p + 1), 19,
                               [p](PosStation& s) -> std::string& { return s.ETIQUETA[p]; }));
    keys.push_back(numberKey(common::key::ControlFlujoEfectivo, nullptr, &PosStation::CONTROLFLUJOEFECTIVO));
    return keys;
}

}  // namespace

const std::vector<PosKey>& posKeysRead() {
    static const std::vector<PosKey> keys = [] {
        std::vector<PosKey> k{numberKey("deviceserial", nullptr, &PosStation::DEVICESERIAL)};
        for (auto& s : sharedKeys()) k.push_back(std::move(s));
        return k;
    }();
    return keys;
}

const std::vector<PosKey>& posKeysWritten() {
    static const std::vector<PosKey> keys = [] {
        std::vector<PosKey> k{numberKey(common::key::Quvanepos, &DCT.QUVANEPOS, &PosStation::QUVANEPOS)};
        for (auto& s : sharedKeys()) k.push_back(std::move(s));
        return k;
    }();
    return keys;
}

std::string posValueFault(const PosKey& key, const std::string& value) {
    if (value.find_first_of("\r\n") != std::string::npos) return "tiene un salto de línea";
    if (key.width > 0 && characters(value) > static_cast<std::size_t>(key.width))
        return "tiene más de " + std::to_string(key.width) + " caracteres";
    return {};
}

const PosKey* posUnwritableKey(const PosStation& s) {
    for (const auto& k : posKeysWritten())
        if (!posValueFault(k, k.get(s)).empty()) return &k;
    return nullptr;
}

const PosKey* posKey(const std::string& name) {
    for (const auto& k : posKeysWritten())
        if (k.name == name) return &k;
    return nullptr;
}

PosStation readPosStation(const std::filesystem::path& file) {
    PosStation s;
    // a key the program holds in a global, as it loaded it at its start
    for (const auto& k : posKeysWritten())
        if (k.global) k.set(s, std::to_string(*k.global));
    for (const auto& k : posKeysRead()) k.set(s, common::readSetting(file, k.section, k.name, k.def));
    return s;
}

void addPosStation(common::SettingsWrite& keys, const PosStation& s) {
    for (const auto& k : posKeysWritten()) keys.set(k.section, k.name, k.get(s));
}

void takePosGlobals(const PosStation& s) {
    for (const auto& k : posKeysWritten())
        if (k.global) *k.global = static_cast<std::uint8_t>(common::settingNumber(k.get(s)));
}

void reportPosNotWritten(const common::SettingsWrite& keys) {
    ui::error("No se pudo grabar la configuración del punto de venta en el archivo " + keys.file().string() + ": " +
              keys.failure() + ".|No se guardó ningún cambio.");
}

bool writePosStation(const std::filesystem::path& file, const PosStation& s) {
    // all or nothing: a value the file cannot hold leaves every key as it was
    if (const PosKey* bad = posUnwritableKey(s)) {
        ui::error("No se grabó la configuración del punto de venta: el valor de " + bad->name + " " +
                  posValueFault(*bad, bad->get(s)) + ".");
        return false;
    }
    common::SettingsWrite keys(file);
    addPosStation(keys, s);
    if (!keys.write()) {
        reportPosNotWritten(keys);
        return false;
    }
    // the program's own globals take the values once the file holds them
    takePosGlobals(s);
    return true;
}

}  // namespace calvento
