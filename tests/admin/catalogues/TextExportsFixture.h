// What the tests of the text exports share: the catalogue fixture with the program folder set,
// the two files' places in it, and the raw bytes of a file.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/Globals.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

namespace cattest {

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class TextExportTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        if (IsSkipped()) return;
        common::GLO.RUTAPROG = folder().string();
    }
    std::filesystem::path adminFile() const { return folder() / "ADMIN_VIREO.TXT"; }
    std::filesystem::path contabFile() const { return folder() / "CONTAB_VIREO.TXT"; }
};

}  // namespace cattest
