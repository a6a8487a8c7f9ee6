/*
 * Tests the conversion between UTF-8 and code page 1252. All 256 bytes must decode and encode back
 * unchanged, and each upper-half character must take its single byte. A character with no byte
 * makes CodificaCp1252 return false and name that character; a malformed UTF-8 byte is named as it
 * stands.
 */
#include <gtest/gtest.h>

#include "engine/core/cp1252.h"

using namespace quintora;

TEST(Cp1252, EveryByteDecodesAndEncodesBackToItself) {
    std::string tutti;
    for (int b = 0; b < 256; ++b) tutti += static_cast<char>(b);
    std::string indietro;
    ASSERT_TRUE(CodificaCp1252(DecodificaCp1252(tutti), indietro));
    EXPECT_EQ(indietro, tutti);
}

TEST(Cp1252, CharactersOfTheUpperHalfTakeTheirByte) {
    struct Caso { const char* utf8; std::string byte; };
    const Caso casi[] = {
        {"€", "\x80"}, {"Costo Sistema (€):  0", "Costo Sistema (\x80):  0"}, {"à è ì ò ù", "\xE0 \xE8 \xEC \xF2 \xF9"},
        {"Œ", "\x8C"}, {"“x”", "\x93x\x94"}, {"Ÿ", "\x9F"}, {"\xC2\x81", "\x81"}, {"ÿ", "\xFF"}, {"", ""}};
    for (const auto& c : casi) {
        std::string b;
        ASSERT_TRUE(CodificaCp1252(c.utf8, b)) << c.utf8;
        EXPECT_EQ(b, c.byte) << c.utf8;
        EXPECT_EQ(DecodificaCp1252(c.byte), c.utf8);
    }
}

TEST(Cp1252, CharactersWithoutAByteAreRefusedAndNamed) {
    struct Caso { const char* utf8; const char* fuori; };
    const Caso casi[] = {{"Łukasz", "Ł"}, {"ok 😀", "😀"}, {"Ω", "Ω"}, {"a\xFF" "b", "\xFF"}, {"\xC3", "\xC3"}};
    for (const auto& c : casi) {
        std::string b, fuori;
        EXPECT_FALSE(CodificaCp1252(c.utf8, b, &fuori)) << c.utf8;
        EXPECT_EQ(fuori, c.fuori) << c.utf8;
    }
}
