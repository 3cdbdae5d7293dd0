// Reading and saving the electronic-invoice settings.
#include "admin/catalogues/FacturaElectronica.h"

#include <functional>
#include <vector>

#include "common/Settings.h"
#include "platform/core/Text1252.h"
#include "platform/ui/Messages.h"

namespace catalogues {

namespace {

using common::DCT;
using common::GLO;

const char* const Produccion = common::SectionFacturaElectronica;
const char* const Prueba = common::SectionFacturaElectronicaDemo;

// One key of the settings file and the value it holds, as text both ways.
struct Key {
    const char* name;
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
    bool secret = false;
};

// Binds a fixed-size text field by reference: get returns its text, and set stores the text read
// from the settings file after clipUtf8 clips it. The Key keeps a reference, so it may only be
// used while the bound field still exists.
template <unsigned N>
Key text(const char* name, common::CStr<N>& v, bool secret = false) {
    return {name, [&v] { return v.str(); }, [&v](const std::string& s) { v = std::string(core::clipUtf8(s)); }, secret};
}

// Binds a number field by reference: get writes it with std::to_string, and set converts the read
// text with settingNumber and casts it to the field's type.
template <class T>
Key number(const char* name, T& v) {
    return {name, [&v] { return std::to_string(v); },
            [&v](const std::string& s) { v = static_cast<T>(common::settingNumber(s)); }};
}

// The service keys, in the order they are written.
std::vector<Key> serviceKeys(FacturaElectronicaValores& v) {
    // The six service keys come first, then the four keys of each numbering range. tokenEmpresa,
    // tokenPassword and Clave are marked secret.
    std::vector<Key> keys = {
        text("tokenEmpresa", v.TOKENEMPRESA, true), text("tokenPassword", v.TOKENPASSWORD, true),
        text("Url", v.URL),
        text("Usuario", v.USUARIOFACTELECT),
        text("Clave", v.CLAVEFACTELECT, true),
        text("email", v.CORREOFACTELECT),
    };
    const std::pair<const char*, RangoFactElect*> blocks[] = {{"", &v.FAC}, {"_NC", &v.NC}, {"_ND", &v.ND}};
    // names[b] holds the key names of the range blocks[b]: invoices, then credit notes, then debit
    // notes. For example, b = 1 gives Prefijo_NC, Desde_NC, Hasta_NC and UltCorrelativo_NC. The
    // array is static because each Key stores the c_str() pointer, and that pointer must stay
    // valid after serviceKeys returns.
    static const std::string names[3][4] = {
        {"Prefijo", "Desde", "Hasta", "UltCorrelativo"},
        {"Prefijo_NC", "Desde_NC", "Hasta_NC", "UltCorrelativo_NC"},
        {"Prefijo_ND", "Desde_ND", "Hasta_ND", "UltCorrelativo_ND"},
    };
    for (int b = 0; b < 3; ++b) {
        RangoFactElect& r = *blocks[b].second;
        keys.push_back(text(names[b][0].c_str(), r.PREFIJO));
        keys.push_back(number(names[b][1].c_str(), r.DESDE));
        keys.push_back(number(names[b][2].c_str(), r.HASTA));
        keys.push_back(number(names[b][3].c_str(), r.ULTIMO));
    }
    return keys;
}

// The separate SQL Server connection's keys of "Factura Electronica".
std::vector<Key> connectionKeys(FacturaElectronicaValores& v) {
    return {text("Server", v.SERVERCR),  text("Database", v.DATABASECR), text("User", v.USERCR),
            text("Password", v.PASSWORDCR, true), text("Driver", v.DRIVERCR), text("Port", v.PORTCR)};
}

// Gives each key's set the text that section holds under the key's name, so every bound field of
// the caller's values is overwritten.
void readKeys(const char* section, const std::vector<Key>& keys) {
    const auto file = common::settingsFile();
    for (const Key& k : keys) k.set(common::readSetting(file, section, k.name));
}

data::ConnectionSettings connectionOf(const FacturaElectronicaValores& v) {
    // Aggregate initialisation is positional, so this driver-first order must follow the member
    // order of data::ConnectionSettings.
    return {v.DRIVERCR.str(), v.SERVERCR.str(), v.DATABASECR.str(), v.USERCR.str(), v.PASSWORDCR.str(), v.PORTCR.str()};
}

}  // namespace

// Gathers the settings from GLO and DCT, and toGlobals writes the same fields back to the same
// places. A new field has to be added to both functions.
FacturaElectronicaValores FacturaElectronicaValores::fromGlobals() {
    FacturaElectronicaValores v;
    v.IMPELECTRONICA = GLO.IMPELECTRONICA;
    v.MODOPRUEBA = GLO.MODOPRUEBA;
    v.SQLSERVERCR = DCT.SQLSERVERCR;
    v.SERVERCR = DCT.SERVERCR;
    v.DATABASECR = DCT.DATABASECR;
    v.USERCR = DCT.USERCR;
    v.PASSWORDCR = DCT.PASSWORDCR;
    v.DRIVERCR = DCT.DRIVERCR;
    v.PORTCR = DCT.PORTCR;
    v.TOKENEMPRESA = GLO.TOKENEMPRESA;
    v.TOKENPASSWORD = GLO.TOKENPASSWORD;
    v.URL = GLO.URL;
    v.USUARIOFACTELECT = DCT.USUARIOFACTELECT;
    v.CLAVEFACTELECT = DCT.CLAVEFACTELECT;
    v.CORREOFACTELECT = DCT.CORREOFACTELECT;
    v.FAC = {DCT.PREFIJOFACTELECT, DCT.DESDEFACTELECT, DCT.HASTAFACTELECT, DCT.ULTIMAFACTURAELECTRONICA};
    v.NC = {DCT.PREFIJOFACTELECT_NC, DCT.DESDEFACTELECT_NC, DCT.HASTAFACTELECT_NC, DCT.ULTIMAFACTURAELECTRONICA_NC};
    v.ND = {DCT.PREFIJOFACTELECT_ND, DCT.DESDEFACTELECT_ND, DCT.HASTAFACTELECT_ND, DCT.ULTIMAFACTURAELECTRONICA_ND};
    return v;
}

void FacturaElectronicaValores::toGlobals() const {
    GLO.IMPELECTRONICA = IMPELECTRONICA;
    GLO.MODOPRUEBA = MODOPRUEBA;
    DCT.SQLSERVERCR = SQLSERVERCR;
    DCT.SERVERCR = SERVERCR;
    DCT.DATABASECR = DATABASECR;
    DCT.USERCR = USERCR;
    DCT.PASSWORDCR = PASSWORDCR;
    DCT.DRIVERCR = DRIVERCR;
    DCT.PORTCR = PORTCR;
    GLO.TOKENEMPRESA = TOKENEMPRESA;
    GLO.TOKENPASSWORD = TOKENPASSWORD;
    GLO.URL = URL;
    DCT.USUARIOFACTELECT = USUARIOFACTELECT;
    DCT.CLAVEFACTELECT = CLAVEFACTELECT;
    DCT.CORREOFACTELECT = CORREOFACTELECT;
    DCT.PREFIJOFACTELECT = FAC.PREFIJO;
    DCT.DESDEFACTELECT = FAC.DESDE;
    DCT.HASTAFACTELECT = FAC.HASTA;
    DCT.ULTIMAFACTURAELECTRONICA = FAC.ULTIMO;
    DCT.PREFIJOFACTELECT_NC = NC.PREFIJO;
    DCT.DESDEFACTELECT_NC = NC.DESDE;
    DCT.HASTAFACTELECT_NC = NC.HASTA;
    DCT.ULTIMAFACTURAELECTRONICA_NC = NC.ULTIMO;
    DCT.PREFIJOFACTELECT_ND = ND.PREFIJO;
    DCT.DESDEFACTELECT_ND = ND.DESDE;
    DCT.HASTAFACTELECT_ND = ND.HASTA;
    DCT.ULTIMAFACTURAELECTRONICA_ND = ND.ULTIMO;
}

// Chooses between the two ways of configuring: database mode when the clipped country equals
// PaisFacturaPorBaseDatos, service mode otherwise.
bool databaseMode(const std::string& country) { return core::clipUtf8(country) == PaisFacturaPorBaseDatos; }

data::ConnectionSettings LeeIniBaseDatos() { return data::readConnectionSettings(common::settingsFile()); }

// With sqlServer set, the six connection keys are read from the production section. Otherwise the
// connection is copied from the suite's own database settings.
void LeeConexionFacturaElectronica(bool sqlServer, FacturaElectronicaValores& v) {
    if (sqlServer) return readKeys(Produccion, connectionKeys(v));
    const data::ConnectionSettings s = LeeIniBaseDatos();
    v.SERVERCR = s.server;
    v.DATABASECR = s.database;
    v.USERCR = s.user;
    v.PASSWORDCR = s.password;
    v.DRIVERCR = s.driver;
    v.PORTCR = s.port;
}

void LeeIniFacturaElectronica(const std::string& country, FacturaElectronicaValores& v) {
    // SQLSERVER is read first because its value decides where the connection comes from. Service
    // mode reads only the production section here, and LeeIniFacturaDemo reads the test section.
    if (databaseMode(country)) {
        readKeys(Produccion, {number("SQLSERVER", v.SQLSERVERCR)});
        LeeConexionFacturaElectronica(v.SQLSERVERCR == 1, v);
    } else {
        readKeys(Produccion, serviceKeys(v));
    }
}

void LeeIniFacturaDemo(FacturaElectronicaValores& v) { readKeys(Prueba, serviceKeys(v)); }

bool GrabaIniFacturaElectronica(const std::string& country, const FacturaElectronicaValores& values) {
    // Works on a copy, so the caller's values stay unchanged. All writes are collected first and
    // saved in one go, and only after a successful save are they put into the globals.
    FacturaElectronicaValores v = values;
    const auto file = common::settingsFile();
    struct Write {
        const char* section;
        Key key;
    };
    // Activa is always written. With the feature off, it is the only key saved and the other keys
    // in the file stay as they are.
    std::vector<Write> writes = {{Produccion, number("Activa", v.IMPELECTRONICA)}};
    std::string owner, lineas, encabezados, otrosCargos;
    data::ConnectionSettings suite;
    const bool active = v.IMPELECTRONICA == 1;
    if (active && databaseMode(country)) {
        writes.push_back({Produccion, number("SQLSERVER", v.SQLSERVERCR)});
        // An external SQL Server gets its own connection keys, and its three tables are qualified
        // with dbo.
        if (v.SQLSERVERCR == 1) {
            for (Key& k : connectionKeys(v)) writes.push_back({Produccion, std::move(k)});
            owner = data::connectionString(connectionOf(v));
            lineas = "dbo.linea";
            encabezados = "dbo.encabezado";
            otrosCargos = "dbo.otros_cargos";
        } else {
            // the suite's own database: its name becomes the qualifier of the three tables
            suite = LeeIniBaseDatos();
            // The suite's database name becomes part of the table names; for example, "ventas"
            // gives "ventas.linea". A name that validSqlName refuses stops the save before
            // anything is written.
            if (!data::validSqlName(suite.database)) {
                ui::error("El nombre de la base de datos \"" + suite.database +
                          "\" (clave database de la sección Sistemas) no sirve para nombrar las tablas de la "
                          "facturación electrónica: solo puede tener letras, números, \"_\" y \"$\".|No se grabó "
                          "la configuración.");
                return false;
            }
            owner = data::connectionString(suite);
            lineas = suite.database + ".linea";
            encabezados = suite.database + ".encabezado";
            otrosCargos = suite.database + ".otros_cargos";
        }
    } else if (active) {
        writes.push_back({Produccion, number("ModoPrueba", v.MODOPRUEBA)});
        // The ModoPrueba flag itself is always written to the production section. When it is 1,
        // the service keys go to the test section instead.
        const char* section = v.MODOPRUEBA == 1 ? Prueba : Produccion;
        for (Key& k : serviceKeys(v)) writes.push_back({section, std::move(k)});
    }

    // one save: every key or none (a value with a line break is refused before anything is written)
    common::SettingsWrite keys(file);
    for (const Write& w : writes) {
        keys.set(w.section, w.key.name, w.key.get());
        // secret() follows set, so it applies to the key that was just set.
        if (w.key.secret) keys.secret();
    }
    // When the save fails, neither the file nor the globals change, and the caller gets false.
    if (!keys.write()) {
        ui::error("No se pudo grabar la configuración de facturación electrónica en el archivo " + file.string() +
                  ": " + keys.failure() + ".|No se guardó ningún cambio.");
        return false;
    }
    // The globals are updated only after the file has been written, so both hold the same values.
    v.toGlobals();
    if (active && databaseMode(country)) {
        // The MYSQL connection globals take the suite's connection only when the tables live in
        // the suite's own database.
        if (v.SQLSERVERCR != 1) {
            DCT.SERVER_MYSQL = suite.server;
            DCT.DATABASE_MYSQL = suite.database;
            DCT.USER_MYSQL = suite.user;
            DCT.PASSWORD_MYSQL = suite.password;
            DCT.DRIVER_MYSQL = suite.driver;
            DCT.PORT_MYSQL = suite.port;
        }
        // The owner and the three table names are set only in active database mode. In every other
        // case the globals keep their earlier values.
        DCT.OWNERCR = owner;
        DCT.LINEACR = lineas;
        DCT.ENCABEZADOCR = encabezados;
        DCT.OTROS_CARGOSCR = otrosCargos;
    }
    return true;
}

}  // namespace catalogues
