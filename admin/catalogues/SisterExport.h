// What the two text exports for the sister product "Vireo Enterprise" share: the run of an export
// (the file in the program folder, the wait window, the messages at the end or on failure) and
// the master-data sections that both files carry: departments, groups, lines, suppliers,
// customers, products and serials.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "admin/catalogues/TaggedLineFile.h"

namespace catalogues {

// Writes `fileName` ("ADMIN_VIREO.TXT") in the program folder GLO:RUTAPROG: the file is created
// and opened (a failure is shown and nothing is written), the wait window shows while `sections`
// writes the lines, and the finished file takes the place of any earlier one. The end says where
// the file is and how many codes had to be cut (each one logged beside the settings file); an
// export that stops (a write that failed, an amount too wide, a read error) says why and leaves
// no file of its own. Returns 0 when the file was written, 5 otherwise.
int runSisterExport(std::string_view fileName, const std::function<void(TaggedLineFile&)>& sections);

// The log of codes cut to their columns, beside the settings file.
std::filesystem::path exportLogFile();

// Whether the party sections leave out the own-company party "..........".
enum class OwnCompany { Left, Written };

// The master-data sections, each with its three rulers, in the order of its table's key.
void departmentsSection(TaggedLineFile& out);                  // 01
void groupsSection(TaggedLineFile& out);                       // 02
void linesSection(TaggedLineFile& out);                        // 03
void partiesSection(TaggedLineFile& out, int side, OwnCompany own);  // 06 suppliers (0), 07 customers (1)
void productsSection(TaggedLineFile& out);                     // 10
void serialsSection(TaggedLineFile& out);                      // 11

// Writes one data line, then lets the screen catch up (the wait window stays painted).
void writeLine(TaggedLineFile& out, const TaggedLine& line);

// The party code of the own company, which the master-data export leaves out.
inline constexpr std::string_view OwnCompanyCode = "..........";

// A walk over one table in a key's order, the table opened for as long as the walk lives. A read
// error (the engine has shown it) stops the export.
class TableWalk {
public:
    // `label` the table, `key` its key; the walk starts at the values the record buffer holds.
    TableWalk(std::string_view label, std::string_view key);
    ~TableWalk();
    TableWalk(const TableWalk&) = delete;
    TableWalk& operator=(const TableWalk&) = delete;
    // The next record into the buffer; false past the end.
    bool next();

private:
    std::string label_;
};

}  // namespace catalogues
