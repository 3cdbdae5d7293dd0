// libFuzzer entry over the TopSpeed reader: any bytes given as a legacy data file must open or
// be refused with an error, and every table, key order and memo of a file that opens must
// read to its end or stop with an error, and read to its end going past damage, without
// crashing or looping.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/tps/TpsFile.h"

using namespace data::tps;

namespace {
void readEverything(const TpsFile& f) {
    for (const TableDef& t : f.tables()) {
        (void)f.recordCount(t);
        for (int k = -1; k < static_cast<int>(t.keys.size()); ++k) {
            for (const OnDamage onDamage : {OnDamage::Stop, OnDamage::Skip}) {
                auto c = f.scan(t, k, onDamage);
                std::vector<unsigned char> rec;
                while (c->next(rec)) {
                    (void)c->takeDamage();
                    if (onDamage == OnDamage::Skip) continue;
                    for (std::size_t m = 0; m < t.memos.size(); ++m) {
                        TpsError err;
                        (void)f.memo(t, c->recordNumber(), static_cast<int>(m), err);
                    }
                }
                (void)c->takeDamage();
            }
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TpsError err;
    // Plain files first; what does not open plainly is also tried as a file protected with "a",
    // so that the decryption path is searched too.
    for (const char* password : {"", "a"}) {
        if (auto f = TpsFile::openBytes(bytes, password, err)) {
            readEverything(*f);
            break;
        }
    }
    return 0;
}
