/*
 * Tests the UTF-8 helpers and the reader of file text. Utf8Valido must accept well-formed UTF-8,
 * NUL included, and refuse truncated, overlong, surrogate and out-of-range sequences and stray
 * continuation bytes. LeggiUtf8 and AggiungiUtf8 decode and encode one code point at a time, using
 * U+FFFD for whatever cannot be read or written. TestoDiFile chooses a file's encoding from its
 * BOM or, without one, from its bytes.
 */
#include <gtest/gtest.h>

#include "engine/core/codifica_testo.h"

using namespace quintora;

namespace {

// The characters of a UTF-8 text, walked as the readers walk it.
std::u32string caratteri(std::string_view s) {
    std::u32string c;
    // LeggiUtf8 advances i past what it read; each call must move i by at least one byte or the
    // loop never ends.
    for (std::size_t i = 0; i < s.size();) c += LeggiUtf8(s, i);
    return c;
}

} // namespace

TEST(CodificaTesto, Utf8ValidoRefusesEveryMalformedSequence) {
    struct Caso { const char* nome; std::string byte; bool valido; };
    const Caso casi[] = {
        {"vuoto", "", true},
        {"ASCII", "12/12/2026;1", true},
        {"due, tre e quattro byte", "\xC3\xA8 \xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"NUL", std::string("a\0b", 3), true},
        {"byte Windows-1252", "N\xB0", false},
        {"sequenza troncata alla fine", "a\xC3", false},
        {"sequenza troncata in mezzo", "\xE2\x82z", false},
        {"forma troppo lunga", "\xC0\xAF", false},
        {"forma troppo lunga di tre byte", "\xE0\x80\xAF", false},
        {"surrogato", "\xED\xA0\x80", false},
        {"oltre U+10FFFF", "\xF4\x90\x80\x80", false},
        {"byte di continuazione da solo", "\x80", false},
    };
    for (const Caso& c : casi) EXPECT_EQ(Utf8Valido(c.byte), c.valido) << c.nome;
}

TEST(CodificaTesto, LeggiUtf8WalksAnyBytesOneCharacterAtATime) {
    EXPECT_EQ(caratteri("a\xC3\xA8\xF0\x9F\x98\x80"), U"a\u00E8\U0001F600");
    // A stray byte reads as U+FFFD and the walk moves on by that byte alone.
    EXPECT_EQ(caratteri("a\xFF" "b\xE2\x82" "c"), U"a\uFFFDb\uFFFD\uFFFDc");
    std::string s;
    // The surrogate 0xD800 and 0x110000, beyond the Unicode range, are each written as U+FFFD.
    for (char32_t c : {U'a', U'\u00B0', U'\u20AC', U'\U0001F600', char32_t{0xD800}, char32_t{0x110000}}) AggiungiUtf8(s, c);
    EXPECT_EQ(s, "a\xC2\xB0\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD");
}

// A file as its editor saved it: the BOM tells UTF-8 or UTF-16, without one the bytes tell UTF-8
// from the Windows code page.
TEST(CodificaTesto, TestoDiFileReadsTheEncodingTheEditorSavedIn) {
    struct Caso { const char* nome; std::string byte; std::string testo; };
    const Caso casi[] = {
        {"vuoto", "", ""},
        {"UTF-8 senza BOM", "N\xC2\xB0 1\r\n", "N\u00B0 1\r\n"},
        {"UTF-8 con BOM", "\xEF\xBB\xBF" "Data\n", "Data\n"},
        {"BOM soltanto", "\xEF\xBB\xBF", ""},
        {"un secondo BOM resta", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", "\uFEFF" "a"},
        {"BOM UTF-8 e un byte che non lo è", "\xEF\xBB\xBF" "N\xB0", "N\uFFFD"},
        {"Windows-1252", "N\xB0 1 \x80 \x93x\x94", "N\u00B0 1 \u20AC \u201Cx\u201D"},
        {"Windows-1252, un byte non definito", "a\x81", "a\u0081"},
        {"UTF-16 LE", std::string("\xFF\xFE" "1\0;\0\xB0\0\r\0\n\0", 12), "1;\u00B0\r\n"},
        {"UTF-16 BE", std::string("\xFE\xFF\0" "1\0;\x20\xAC", 8), "1;\u20AC"},
        {"UTF-16 LE, coppia di surrogati", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\U0001F600"},
        {"UTF-16 LE, surrogato solo", std::string("\xFF\xFE\x3D\xD8" "a\0", 6), "\uFFFD" "a"},
        {"UTF-16 LE, surrogato alla fine", std::string("\xFF\xFE" "a\0\x3D\xD8", 6), "a\uFFFD"},
        {"UTF-16 LE, byte dispari alla fine", std::string("\xFF\xFE" "a\0b", 5), "a\uFFFD"},
        {"UTF-16 LE, NUL", std::string("\xFF\xFE\0\0", 4), std::string("\0", 1)},
        {"BOM UTF-16 soltanto", "\xFF\xFE", ""},
    };
    // Only the first BOM is stripped. After a UTF-8 BOM a bad byte becomes U+FFFD rather than
    // switching to the code page. UTF-16 keeps NUL, joins surrogate pairs, and turns a lone
    // surrogate or an odd trailing byte into U+FFFD.
    for (const Caso& c : casi) EXPECT_EQ(TestoDiFile(c.byte), c.testo) << c.nome;
}
