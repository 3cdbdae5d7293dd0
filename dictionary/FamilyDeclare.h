// How every family file declares a table: the declaration with its record layout checked against
// the record struct, then, for its TopSpeed twin, the same layout under the twin's own label and
// prefix with the SQL table's keys, initial values and list and range rules. A family function
// with its catalogue in `c` writes
//   auto t = DECLARE_TABLE(kFamily, Zonas, "ZON");            keys, rules and relations on t
//   DECLARE_TWIN(t, Zonas_Tps, "ZON1", "CFZONA.TPS");          last, once t is complete
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/Declaration.h"

namespace dict {

// Declares a table of `family` with its record layout; keys, rules and relations follow on the
// returned builder.
inline data::TableBuilder declareTable(data::Catalogue& c, const char* family, const char* label,
                                       const char* prefix, std::vector<data::FieldDecl> fields,
                                       std::size_t bufferSize) {
    data::TableDecl d;
    d.label = label;
    d.prefix = prefix;
    d.family = family;
    d.fields = std::move(fields);
    d.recordSize = data::finishLayout(d.fields, bufferSize, c.problems(), d.label);
    return data::TableBuilder(c.add(std::move(d)));
}

// Declares the TopSpeed twin of `sql` in its family (no look-ups, no relations); `file` is null when
// no program names the twin's file. A key described by the SQL table's own label ("CLI:KEYCLI01") is
// described on the twin by the twin's label.
inline data::TableBuilder declareTwinOf(data::Catalogue& c, data::TableBuilder& sql, const char* label,
                                        const char* prefix, std::vector<data::FieldDecl> fields,
                                        std::size_t bufferSize, const char* file) {
    const data::TableDecl& s = sql.decl();
    auto twin = declareTable(c, s.family.c_str(), label, prefix, std::move(fields), bufferSize);
    if (file) twin.file(file);
    c.makeTwin(twin.decl(), s);
    const std::string own = s.prefix + ":";
    for (auto& k : twin.decl().keys) {
        if (k.description.rfind(own, 0) == 0) {
            k.description = twin.decl().prefix + ":" + k.description.substr(own.size());
        }
    }
    return twin;
}

// A key compared without regard to letter case and optional (a row whose key fields are blank is
// left out of it): every key of several families is one.
inline data::KeyBuilder key(data::TableBuilder& t, const char* name) { return t.key(name).nocase().opt(); }

// The detail level of a user, a questionnaire item or a history entry: who gets to see it.
inline void detailLevelRule(data::TableBuilder& t, const char* fieldText) {
    t.list("PUBLICOPRIV", {"Basico", "Intermedio", "Especialista"}, fieldText,
           "'Basico','Intermedio','Especialista'");
}

// The body system (or the laboratory) a clinical-examination item, and the history entry made
// from it, belongs to.
inline void bodySystemRule(data::TableBuilder& t) {
    t.list("TIPOSISTEMA",
           {"Laboratorio", "Respiratorio", "Digestivo", "Excretor", "Esqueletico-Muscular", "Cardiovascular-Linfatico",
            "Nervioso-Hormonal", "Tegumentario", "Reproductor", "Sentidos", "Otros"},
           "Tipo Laboratorio,Respiratorio,Digestivo,Excretor,Esqueletico-Muscular,Cardiovascular-Linfatico,"
           "Nervioso-Hormonal,Tegumentario,Reproductor,Sentidos,Otros",
           "'Laboratorio','Respiratorio','Digestivo','Excretor','Esqueletico-Muscular','Cardiovascular-Linfatico',"
           "'Nervioso-Hormonal','Tegumentario','Reproductor','Sentidos','Otros'");
}

// The kind of answer a questionnaire item, and the history entry made from it, takes.
inline void answerKindRule(data::TableBuilder& t) {
    t.list("TIPODATOEVALUAR", {"Observacion", "Si/No", "Seleccion"},
           "Tipo de dato a evaluar (Observacion, Si/No, Seleccion)", "'Observacion','Si/No','Seleccion'");
}

}  // namespace dict

#define DECLARE_TABLE(Family, Label, Prefix) \
    ::dict::declareTable(c, Family, #Label, Prefix, Label##_layout(), sizeof(Label##_Record))
#define DECLARE_TWIN(Sql, Label, Prefix, File) \
    ::dict::declareTwinOf(c, Sql, #Label, Prefix, Label##_layout(), sizeof(Label##_Record), File)
