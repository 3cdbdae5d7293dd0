// A field of a record, a window's local or a global starts empty wherever its memory was: a
// CSTRING zero-filled, a STRING blank, numbers and decimals zero. A password entry bound to a
// local that nobody cleared would otherwise open with whatever bytes lay there before.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <type_traits>

#include "platform/data/FieldTypes.h"
#include "tests/platform/data/support/TestTables.h"

namespace {

// Leaves `size` bytes of 0xAA at `p`, out of the optimiser's sight.
[[gnu::noinline]] void scribble(void* p, std::size_t size) {
    auto* volatile bytes = static_cast<unsigned char*>(p);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = 0xAA;
}

// Builds a T over scribbled memory as a declaration without a value does, and gives its bytes.
template <typename T>
std::string bytesOfFresh() {
    alignas(T) unsigned char storage[sizeof(T)];
    scribble(storage, sizeof storage);
    T* t = new (storage) T;
    std::string out(reinterpret_cast<const char*>(t), sizeof(T));
    t->~T();
    return out;
}

// A window's locals, declared as the windows declare them.
struct Locals {
    data::CStr<11> CLAVE;
    data::Str<10> NOMBRE;
    data::Byte MARCA;
    data::Long FECHA;
    data::Dec<9, 2> MONTO;
};

}  // namespace

TEST(FieldTypes, EveryFieldDeclaredWithoutAValueStartsEmpty) {
    // nothing is left to the memory the field happens to get
    EXPECT_FALSE(std::is_trivially_default_constructible_v<data::CStr<11>>);
    EXPECT_FALSE(std::is_trivially_default_constructible_v<data::Str<10>>);
    EXPECT_FALSE(std::is_trivially_default_constructible_v<data::Byte>);
    EXPECT_FALSE((std::is_trivially_default_constructible_v<data::Dec<9, 2>>));

    EXPECT_EQ(bytesOfFresh<data::CStr<11>>(), std::string(11, '\0'));
    EXPECT_EQ(bytesOfFresh<data::Str<10>>(), std::string(10, ' '));
    EXPECT_EQ(bytesOfFresh<data::Long>(), std::string(4, '\0'));
    EXPECT_EQ((bytesOfFresh<data::Dec<9, 2>>()), std::string(5, '\0'));

    alignas(Locals) unsigned char storage[sizeof(Locals)];
    scribble(storage, sizeof storage);
    auto* loc = new (storage) Locals;
    EXPECT_EQ(loc->CLAVE.str(), "") << "a password entry bound to it opens blank";
    EXPECT_TRUE(loc->CLAVE.empty());
    EXPECT_EQ(loc->NOMBRE.str(), "");
    EXPECT_EQ(loc->MARCA, 0);
    EXPECT_EQ(loc->FECHA, 0);
    EXPECT_TRUE(loc->MONTO.get().isZero());
    loc->~Locals();
}

TEST(FieldTypes, ARecordDeclaredWithoutAValueIsACleanRecord) {
    alignas(TPadre_Record) unsigned char storage[sizeof(TPadre_Record)];
    scribble(storage, sizeof storage);
    auto* r = new (storage) TPadre_Record;
    EXPECT_EQ(r->CODIGO.str(), "");
    EXPECT_EQ(std::string(r->NOMBRE.bytes, 30), std::string(30, ' '));
    EXPECT_EQ(r->TIPO, 0);
    EXPECT_EQ(r->LIMITE, 0);
    EXPECT_TRUE(r->MONTO.get().isZero());
    EXPECT_EQ(r->TASA, 0.0);
    r->~TPadre_Record();
    // the byte layout stays the legacy one: no padding, a whole-record copy is a byte copy
    EXPECT_TRUE(std::is_trivially_copyable_v<TPadre_Record>);
    EXPECT_TRUE(std::is_standard_layout_v<TPadre_Record>);
}
