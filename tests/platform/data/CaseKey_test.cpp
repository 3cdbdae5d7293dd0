// Case keys: equal for texts that differ only in letter case, ordered as the Spanish
// accent-sensitive collation orders texts, plain ASCII.
#include "platform/data/CaseKey.h"

#include <gtest/gtest.h>

#include "platform/core/Text1252.h"

namespace data {
namespace {

std::string key(const char* utf8) { return caseKey(core::fromUtf8Lossy(utf8)); }

TEST(CaseKey, CaseIsIgnoredAccentsAreNot) {
    EXPECT_EQ(key("jose"), key("JOSE"));
    EXPECT_EQ(key("ñandú"), key("ÑANDÚ"));
    EXPECT_EQ(key("Ana "), key("ana"));  // trailing blanks do not count
    EXPECT_NE(key("JOSE"), key("JOSÉ"));
    EXPECT_NE(key("NANDU"), key("ÑANDU"));
    EXPECT_EQ("", key(""));
    EXPECT_EQ("", key("   "));
}

TEST(CaseKey, OrdersLikeTheSpanishCollation) {
    // each text sorts before the next one
    const std::vector<const char*> order = {
        " inicio", "_x",    "-x",     ",x",      "!x",     "?x",     ".x",   "(x",    "@x",    "&x",   "#x",
        "+x",      "<x",    "$x",     "€x",      "1-2",    "½",      "12",   "123",   "2",     "Ana",  "ana maria",
        "Ana-Maria", "Anaconda", "ANAS", "Ánas", "Añb",  "Arbol",  "ÁRBOL1", "Àre", "Äre", "Cedilla", "Çedilla",
        "Ete",     "Eté",   "Été",    "Josefa",  "Muller", "Mùller", "Müller", "NZ",  "ñame",  "Ñandú", "Oeuvre",
        "Œuvre",   "Oso",   "Strasse", "Straße", "Zulu",  "Þorn"};
    for (std::size_t i = 1; i < order.size(); ++i) {
        EXPECT_LT(key(order[i - 1]), key(order[i])) << order[i - 1] << " < " << order[i];
    }
}

TEST(CaseKey, IsPlainAsciiWithinItsLength) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    const std::string k = caseKey(all);
    for (unsigned char c : k) EXPECT_TRUE(c >= 0x21 && c < 0x7F) << int(c);
    EXPECT_LE(k.size(), caseKeyLength(all.size()));
}

}  // namespace
}  // namespace data
