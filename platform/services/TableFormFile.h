// What a form of one record saves through: the table's access object primes, inserts and writes
// changes (the field rules and a duplicate key are reported by it), the relation object deletes.
// A form that fills fields of every new record (the parent's code, the signed-in user) does so
// after each priming.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/data/Dictionary.h"
#include "platform/ui/Form.h"

namespace services {

class TableFormFile : public ui::FormFile {
public:
    explicit TableFormFile(std::string_view label, std::function<void()> afterPrime = {})
        : afterPrime(std::move(afterPrime)), label_(label) {}
    template <typename Rec>
    explicit TableFormFile(const data::Table<Rec>& t, std::function<void()> afterPrime = {})
        : TableFormFile(std::string_view(t.label), std::move(afterPrime)) {}

    // Runs after each priming (the parent's name copied into a new child, for instance).
    std::function<void()> afterPrime;

    void prime() override;
    int insert() override;
    int update() override;
    int remove(bool ask) override;

private:
    data::FileManager& access();
    data::RelationManager& relate();
    std::string label_;
};

}  // namespace services
