// The run of a text export for the sister product and the master-data sections both files carry.
#include "admin/catalogues/SisterExport.h"

#include <cerrno>

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/WaitWindows.h"
#include "dictionary/Inventory.h"
#include "dictionary/Parties.h"
#include "platform/core/AppendFile.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorManager.h"
#include "platform/core/Picture.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/ui/Messages.h"

namespace catalogues {

using common::GLO;
using core::Level;

namespace {

const std::vector<Marker> Markers190 = {{"100", 100}, {"200", 190}};

const Section Departments = {"Instancia 01", 190, Markers190, RulerDigits::OneToNine, 190,
                             {{"Cod", 4}, {"Nombre", 20}}};
const Section Groups = {"Instancia 02----solo tiene el nombre", 190, Markers190, RulerDigits::OneToNine, 190,
                        {{"Nombre", 20}}};
const Section Lines = {"Instancia 03----solo tiene el nombre", 190, Markers190, RulerDigits::OneToNine, 190,
                       {{"Nombre", 20}}};
const std::vector<Caption> PartyCaptions = {{"Cod", 4},       {"Nombre", 20}, {"Direccion", 61}, {"Telefono", 102},
                                            {"RIF", 143},     {"Precio", 164}, {"Credito", 171}};
// The suppliers' "100" ends in column 103, three columns right of the other sections' marker.
const Section Suppliers = {"Proveedores 06", 190, {{"100", 103}, {"200", 190}}, RulerDigits::OneToNine, 190,
                           PartyCaptions};
const Section Customers = {"Clientes 07", 190, Markers190, RulerDigits::OneToNine, 190, PartyCaptions};
const Section Products = {"Inventario 10",
                          370,
                          {{"100", 100}, {"200", 190}, {"300", 280}, {"400", 370}},
                          RulerDigits::OneToNine,
                          370,
                          {{"Insta 1", 4},
                           {"Insta 2", 20},
                           {"Insta 3", 36},
                           {"CodPro", 84},
                           {"Descrip 1", 100},
                           {"Descrip 2", 141},
                           {"Descrip 3", 182},
                           {"C.Prom", 231},
                           {"PVP.1", 253},
                           {"PVP.2", 274},
                           {"PVP.3", 295},
                           {"Exe", 307},
                           {"IVA", 322},
                           {"Existencia", 336},
                           {"S", 353}}};
const Section Serials = {"Seriales 11", 100, {{"100", 100}}, RulerDigits::OneToNine, 100,
                         {{"CodProucto", 4}, {"Serial", 20}}};

std::string now() {
    return core::format(std::to_string(core::today()), "@d06b") + " " +
           core::format(std::to_string(core::clockNow()), "@t4");
}

// Appends the cut codes to the log: empty, or why the log could not be written.
std::string logCuts(const std::filesystem::path& log, std::string_view fileName, const std::vector<CutCode>& cuts) {
    core::AppendFile out(log);
    if (!out) return out.failure();
    out << "=== " << fileName << " " << now() << ": códigos recortados al ancho de su columna ===\n";
    for (const CutCode& c : cuts)
        out << "sección " << c.tag << " | registro " << core::toUtf8(c.record) << " | " << c.field << " | «"
            << core::toUtf8(c.value) << "» quedó «" << core::toUtf8(c.written) << "»\n";
    out.flush();
    return out ? std::string() : core::fileErrorText(errno);
}

std::string cutsNotice(std::size_t count, const std::filesystem::path& log, const std::string& notLogged) {
    std::string text = count == 1 ? "|Se recortó 1 código o RIF al ancho de su columna"
                                  : "|Se recortaron " + std::to_string(count) + " códigos o RIF al ancho de su columna";
    if (notLogged.empty()) return text + "; el detalle está en " + log.string() + ".";
    return text + "; no se pudo escribir el detalle en " + log.string() + ": " + notLogged + ".";
}

}  // namespace

void writeLine(TaggedLineFile& out, const TaggedLine& line) {
    out.write(line);
    ui::yield();
}

std::filesystem::path exportLogFile() { return common::settingsFile().parent_path() / "Calvento.log"; }

// ---- TableWalk

TableWalk::TableWalk(std::string_view label, std::string_view key) : label_(label) {
    data::FileManager* access = data::accessFor(label_);
    if (!access) throw ExportStop("Error: Leyendo " + label_ + "|El proceso se cancelará");
    access->Open();
    if (access->SetOrderFrom(access->keyIndex(key)) != Level::Benign) {
        access->Close();
        throw ExportStop("Error: Abriendo " + label_ + "|El proceso se cancelará");
    }
}

TableWalk::~TableWalk() {
    if (data::FileManager* access = data::accessFor(label_)) access->Close();
}

bool TableWalk::next() {
    const int level = data::accessFor(label_)->Next();
    if (level == Level::Benign) return true;
    if (level == Level::Notify) return false;  // past the end
    throw ExportStop("Error: Leyendo " + label_ + "|El proceso se cancelará");
}

// ---- The run

int runSisterExport(std::string_view fileName, const std::function<void(TaggedLineFile&)>& sections) {
    const std::string folder(core::clipUtf8(GLO.RUTAPROG.str()));
    // The program folder, or the current folder while none is known.
    const std::filesystem::path target =
        folder.empty() ? std::filesystem::path(fileName) : std::filesystem::path(folder) / fileName;
    TaggedLineFile out(target);
    if (out.create() != 0) {
        ui::error("Error: Creando Archivo de Texto. Error : " + out.reason());
        return Level::Notify;
    }
    if (out.open() != 0) {
        ui::error("Error: Abriendo TXT. Error: " + out.reason() + "|El proceso se cancelará");
        return Level::Notify;
    }
    try {
        common::WaitMessage wait("Un momento por favor procesando datos ",
                                 "Este proceso puede demorar..no ejecute otra tarea en esta maquina..",
                                 GLO.MENSAJE3.str());
        sections(out);
        out.finish();
    } catch (const ExportStop& stop) {
        out.discard();
        ui::error(stop.what());
        return Level::Notify;
    }
    std::string text = "Se ha generado en archivo de texto de nombre " + std::string(fileName) + ", en la ruta " + folder;
    if (!out.cuts().empty()) {
        const std::filesystem::path log = exportLogFile();
        text += cutsNotice(out.cuts().size(), log, logCuts(log, fileName, out.cuts()));
    }
    ui::notice(text);
    return Level::Benign;
}

// ---- The master-data sections

void departmentsSection(TaggedLineFile& out) {
    out.rulers(Departments);
    auto& DEP = data::record(DepartML);
    data::file(DepartML).clear();
    TableWalk walk("DepartML", "KEYDEP01");
    while (walk.next()) {
        TaggedLine line("01", DEP.CODIGO.raw());
        line.at(4).code("DEP:CODIGO", DEP.CODIGO.raw(), 15).at(20).text(DEP.NOMBRE.raw(), 40);
        writeLine(out, line);
    }
}

void groupsSection(TaggedLineFile& out) {
    out.rulers(Groups);
    auto& GRU = data::record(Grupos);
    data::file(Grupos).clear();
    TableWalk walk("Grupos", "KEYGRU01");
    while (walk.next()) {
        TaggedLine line("02", GRU.GRUPOINV.raw());
        line.at(20).text(GRU.GRUPOINV.raw(), 40);
        writeLine(out, line);
    }
}

void linesSection(TaggedLineFile& out) {
    out.rulers(Lines);
    auto& LIN = data::record(Lineas);
    data::file(Lineas).clear();
    TableWalk walk("Lineas", "KEYLIN01");
    while (walk.next()) {
        TaggedLine line("03", LIN.LINEAINV.raw());
        line.at(20).text(LIN.LINEAINV.raw(), 40);
        writeLine(out, line);
    }
}

void partiesSection(TaggedLineFile& out, int side, OwnCompany own) {
    const bool customers = side == 1;
    out.rulers(customers ? Customers : Suppliers);
    auto& PRO = data::record(ProCliML);
    data::file(ProCliML).clear();
    PRO.TIPREG = static_cast<std::uint8_t>(side);
    PRO.CODIGO = "";
    TableWalk walk("ProCliML", "KEYPRO01");
    while (walk.next()) {
        if (PRO.TIPREG != side) break;
        if (own == OwnCompany::Left && PRO.CODIGO.raw() == OwnCompanyCode) continue;
        TaggedLine line(customers ? "07" : "06", PRO.CODIGO.raw());
        line.at(4).code("PRO:CODIGO", PRO.CODIGO.raw(), 15);
        line.at(20).text(PRO.NOMBRE.raw(), 40);
        line.at(61).text(PRO.DIRECC1.raw(), 40);
        line.at(102).text(PRO.NUMTEL.raw(), 40);
        line.at(143).code("PRO:RIF", PRO.RIF.raw(), 20);
        line.at(164);
        // Customers carry their price level; the credit flag of both stands in column 171 when the
        // price level has one digit.
        if (customers) line.number(PRO.PRECIO).blanks(6).number(PRO.PERCREDITO);
        else line.blanks(7).number(PRO.PERCREDITO);
        writeLine(out, line);
    }
}

void productsSection(TaggedLineFile& out) {
    out.rulers(Products);
    auto& INV = data::record(InventML);
    data::file(InventML).clear();
    TableWalk walk("InventML", "KEYINV01");
    while (walk.next()) {
        // Services and composite products are not handed over.
        if (INV.TIPINV == 1 || INV.PROCOMPUESTO == 1) continue;
        const core::Decimal stock = INV.EXISTENCIA.get() + INV.EXISTENCIA2.get() + INV.EXISTENCIA3.get() +
                                    INV.EXISTENCIA4.get() + INV.EXISTENCIA5.get();
        TaggedLine line("10", INV.CODPRO.raw());
        line.at(4).code("INV:CODIGO", INV.CODIGO.raw(), 15);
        line.at(20).code("INV:GRUPOINV", INV.GRUPOINV.raw(), 15);
        line.at(36).code("INV:LINEAINV", INV.LINEAINV.raw(), 15);
        line.at(84).code("INV:CODPRO", INV.CODPRO.raw(), 15);
        line.at(100).text(INV.DESCRIP1.raw(), 40);
        line.at(141).text(INV.DESCRIP2.raw(), 40);
        line.at(182).text(INV.DESCRIP3.raw(), 40);
        line.at(223).amount("INV:COSTOPRO", INV.COSTOPRO, "n14.2", 20);
        line.at(244).amount("INV:PRECIO1", INV.PRECIO1, "n14.2", 20);
        line.at(265).amount("INV:PRECIO2", INV.PRECIO2, "n14.2", 20);
        line.at(286).amount("INV:PRECIO3", INV.PRECIO3, "n14.2", 20);
        // From here the pieces follow the exempt flag, however many digits it has.
        line.blanks(2).number(INV.EXENTO);
        line.blanks(2).amount("INV:IMPPOR", INV.IMPPOR, "n14.2", 20);
        line.blanks(1).amount("INV:EXISTENCIA", stock, "n14.2", 20);
        line.blanks(1).number(INV.USASERIAL);
        writeLine(out, line);
    }
}

void serialsSection(TaggedLineFile& out) {
    out.rulers(Serials);
    auto& SER = data::record(Seriales);
    data::file(Seriales).clear();
    TableWalk walk("Seriales", "KEYSER05");
    while (walk.next()) {
        TaggedLine line("11", SER.CODPRO.raw());
        line.at(4).code("SER:CODPRO", SER.CODPRO.raw(), 15).at(20).code("SER:SERIAL", SER.SERIAL.raw(), 15);
        writeLine(out, line);
    }
}

}  // namespace catalogues
