/*
 * Tests for reading version texts, comparing versions, accepting plain file names, and composing
 * and splitting an update file. That file has a header line "QUINTORA-UPD 1", a versione line, an
 * sha256-update line, and then a final firma line of 128 hexadecimal digits.
 * ComponiContenutoVersione writes the signed lines and ScomponiFileVersione splits a whole file
 * back into them.
 */
#include <gtest/gtest.h>

#include "engine/core/versione.h"

using namespace quintora;

// A valid text is exactly three dot-separated decimal numbers, each from 0 to 65535. Spaces,
// signs, empty parts, and two or four parts are all refused.
TEST(LeggiTestoVersione, AcceptsOnlyThreeDecimalNumbers) {
    struct Caso { const char* testo; bool valida; std::array<int, 3> attesa; };
    const Caso casi[] = {
        {"3.3.55", true, {3, 3, 55}}, {"0.0.0", true, {0, 0, 0}}, {"65535.1.2", true, {65535, 1, 2}},
        {"", false, {}}, {"3.3", false, {}}, {"3.3.55.1", false, {}}, {"3..55", false, {}},
        {" 3.3.55", false, {}}, {"3.3.55 ", false, {}}, {"3.3.x", false, {}}, {"65536.0.0", false, {}},
        {"-1.0.0", false, {}}};
    for (const auto& c : casi) {
        const auto v = LeggiTestoVersione(c.testo);
        EXPECT_EQ(v.has_value(), c.valida) << c.testo;
        // Contents are compared only when parsing succeeded, so an empty optional is never
        // dereferenced.
        if (v && c.valida) {
            EXPECT_EQ(*v, c.attesa) << c.testo;
        }
    }
}

// The offer wins only when both texts parse and it is strictly greater, part by part as numbers:
// 3.3.100 beats 3.3.55. An unreadable offer or current version gives false.
TEST(VersionePiuRecente, OffersOnlyAStrictlyNewerReadableVersion) {
    struct Caso { const char* offerta; const char* attuale; bool piuRecente; };
    const Caso casi[] = {
        {"3.3.56", "3.3.55", true},  {"3.4.0", "3.3.55", true},   {"4.0.0", "3.3.55", true},
        {"3.3.55", "3.3.55", false}, {"3.3.54", "3.3.55", false}, {"2.9.99", "3.3.55", false},
        {"3.3.100", "3.3.55", true},  // numeric, not text, comparison
        {"", "3.3.55", false},       {"tre", "3.3.55", false},    {"3.3.56", "", false}};
    for (const auto& c : casi) EXPECT_EQ(VersionePiuRecente(c.offerta, c.attuale), c.piuRecente) << c.offerta;
}

// Refused names include the empty name, "." and "..", anything with / or \, a drive colon, and a
// tab.
TEST(NomeFileSemplice, RefusesPathsAndSpecialNames) {
    for (const char* buono : {"quintora", "versione3.upd", "nuova-versione_2", "a.b"}) EXPECT_TRUE(NomeFileSemplice(buono)) << buono;
    for (const char* cattivo : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd", "C:x", "a\tb"})
        EXPECT_FALSE(NomeFileSemplice(cattivo)) << cattivo;
}

namespace {
// The signature is 128 valid hex digits and the hash 64 characters, the lengths the parser
// accepts.
const std::string firma(128, 'a');
const std::string hash(64, 'b');
} // namespace

// The signed content is everything before the firma line, with its line ends. The firma line
// itself may end with nothing, LF or CR LF.
TEST(ScomponiFileVersione, ReadsTheSignedPartsAndTheSignature) {
    const std::string corpo = ComponiContenutoVersione("3.3.56", hash);
    EXPECT_EQ(corpo, "QUINTORA-UPD 1\nversione=3.3.56\nsha256-update=" + hash + "\n");
    for (const std::string fine : {"", "\n", "\r\n"}) {
        const auto f = ScomponiFileVersione(corpo + "firma=" + firma + fine);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->contenutoFirmato, corpo);
        EXPECT_EQ(f->firmaHex, firma);
        EXPECT_EQ(f->versione, "3.3.56");
        EXPECT_EQ(f->sha256Update, hash);
    }
    // CR LF line ends and an unknown key among the signed lines.
    const std::string crlf = "QUINTORA-UPD 1\r\nversione=3.4.0\r\nnote=x\r\nsha256-update=" + hash + "\r\n";
    const auto f = ScomponiFileVersione(crlf + "firma=" + firma + "\r\n");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->contenutoFirmato, crlf);
    EXPECT_EQ(f->versione, "3.4.0");
}

// The parser refuses these layouts: a short or non-hex signature, a wrong header, a missing or
// repeated versione, a missing hash, text after the signature, and a line without '='.
TEST(ScomponiFileVersione, RefusesOtherLayouts) {
    const std::string corpo = ComponiContenutoVersione("3.3.56", hash);
    const std::string casi[] = {
        "",
        corpo,                                                        // unsigned
        corpo + "firma=" + firma.substr(1),                           // short signature
        corpo + "firma=" + std::string(128, 'g'),                     // not hex
        "firma=" + firma,                                             // nothing signed
        "ALTRO 1\nversione=3.3.56\nsha256-update=" + hash + "\nfirma=" + firma,
        "QUINTORA-UPD 1\nsha256-update=" + hash + "\nfirma=" + firma,  // no version
        "QUINTORA-UPD 1\nversione=3.3.56\nfirma=" + firma,             // no installer hash
        "QUINTORA-UPD 1\nversione=3.3.56\nversione=9.9.9\nsha256-update=" + hash + "\nfirma=" + firma,
        corpo + "firma=" + firma + "\nversione=9.9.9\n",              // text after the signature
        "QUINTORA-UPD 1\nversione 3.3.56\nsha256-update=" + hash + "\nfirma=" + firma,
    };
    for (const auto& c : casi) EXPECT_FALSE(ScomponiFileVersione(c).has_value()) << c;
}
