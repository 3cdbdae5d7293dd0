// Saving a form's record through the table's access and relation objects.
#include "platform/services/TableFormFile.h"

#include <stdexcept>

namespace services {

data::FileManager& TableFormFile::access() {
    data::FileManager* a = data::accessFor(label_);
    if (!a) throw std::logic_error("no access object for " + label_);
    return *a;
}

data::RelationManager& TableFormFile::relate() {
    data::RelationManager* r = data::relateFor(label_);
    if (!r) throw std::logic_error("no relation object for " + label_);
    return *r;
}

void TableFormFile::prime() {
    access().PrimeRecord();
    if (afterPrime) afterPrime();
}

int TableFormFile::insert() { return access().Insert(); }

// A change is the access object's update: the field rules are checked first and a duplicate key
// is reported, nothing written then. Forms whose relations carry a change into other tables
// use their own file.
int TableFormFile::update() { return access().Update(); }

int TableFormFile::remove(bool ask) { return relate().Delete(ask); }

}  // namespace services
