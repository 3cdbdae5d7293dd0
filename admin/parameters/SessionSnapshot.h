// What a parameters window edits in place (the program's GLO: and DCT: globals and the record
// buffers of its tables), kept as it stood when the window opened, so that a cancelled window
// leaves the session as it found it.
#pragma once

#include <cstring>
#include <utility>
#include <vector>

#include "common/Globals.h"
#include "platform/data/Dictionary.h"

namespace calvento {

class SessionSnapshot {
public:
    SessionSnapshot() : glo_(common::GLO), dct_(common::DCT) {}

    // Keeps the thread's record buffer of `t` as it is now as well.
    template <typename Rec>
    void keep(const data::Table<Rec>& t) {
        data::File& f = data::file(t);
        buffers_.emplace_back(&f, data::Bytes(f.record(), f.record() + f.size()));
    }

    // Puts the globals and the kept buffers back.
    void restore() const {
        common::GLO = glo_;
        common::DCT = dct_;
        for (const auto& [file, bytes] : buffers_) std::memcpy(file->record(), bytes.data(), bytes.size());
    }

    const common::Glo& glo() const { return glo_; }
    const common::Dct& dct() const { return dct_; }

private:
    common::Glo glo_;
    common::Dct dct_;
    std::vector<std::pair<data::File*, data::Bytes>> buffers_;
};

}  // namespace calvento
