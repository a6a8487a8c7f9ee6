/*
 * Turns file bytes into UTF-8 text: a byte-order mark selects UTF-8 or UTF-16 in either byte
 * order, and without one the bytes stay as they are when they are valid UTF-8 and otherwise go to
 * DecodificaCp1252. sequenzaUtf8 is the single validator behind reading, checking and cleaning,
 * and AggiungiUtf8 the single encoder. An invalid sequence, a lone surrogate or an odd trailing
 * UTF-16 byte each become U+FFFD.
 */
#include "engine/core/codifica_testo.h"

#include "engine/core/cp1252.h"

namespace quintora {

namespace {

constexpr char32_t Sostituto = 0xFFFD;

bool surrogato(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The length of the valid UTF-8 sequence at byte `i` and its character in `c`; 0 when the bytes
// there are not one.
std::size_t sequenzaUtf8(std::string_view s, std::size_t i, char32_t& c) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        c = b;
        return 1;
    }
    std::size_t lunghezza = 0;
    char32_t minimo = 0;
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and above would
    // pass U+10FFFF, so they are refused here.
    if (b >= 0xC2 && b <= 0xDF) lunghezza = 2, c = b & 0x1F, minimo = 0x80;
    else if ((b & 0xF0) == 0xE0) lunghezza = 3, c = b & 0x0F, minimo = 0x800;
    else if (b >= 0xF0 && b <= 0xF4) lunghezza = 4, c = b & 0x07, minimo = 0x10000;
    else return 0;
    // A sequence cut short by the end of the input is invalid, so the loop below never reads past
    // it.
    if (s.size() - i < lunghezza) return 0;
    for (std::size_t k = 1; k < lunghezza; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return 0;
        c = (c << 6) | (t & 0x3F);
    }
    // Rejects overlong forms, e.g. E0 80 80 decodes to 0, below the 0x800 minimum, as well as
    // encoded surrogates.
    return c < minimo || c > 0x10FFFF || surrogato(c) ? 0 : lunghezza;
}

// Valid UTF-8 as it is, each byte that isn't as U+FFFD.
std::string utf8Ripulito(std::string_view byte) {
    std::string s;
    s.reserve(byte.size());
    for (std::size_t i = 0; i < byte.size();) AggiungiUtf8(s, LeggiUtf8(byte, i));
    return s;
}

} // namespace

void AggiungiUtf8(std::string& s, char32_t c) {
    if (c > 0x10FFFF || surrogato(c)) c = Sostituto;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t LeggiUtf8(std::string_view s, std::size_t& i) {
    char32_t c = 0;
    const std::size_t lunghezza = sequenzaUtf8(s, i, c);
    if (lunghezza == 0) {
        // Skipping a single byte lets the next byte start a fresh attempt, so a bad lead byte
        // costs one U+FFFD and no valid text after it is lost.
        ++i;
        return Sostituto;
    }
    i += lunghezza;
    return c;
}

bool Utf8Valido(std::string_view byte) {
    char32_t c = 0;
    for (std::size_t i = 0; i < byte.size();) {
        const std::size_t lunghezza = sequenzaUtf8(byte, i, c);
        if (lunghezza == 0) return false;
        i += lunghezza;
    }
    return true;
}

std::string DecodificaUtf16(std::string_view byte, bool bigEndian) {
    const auto unita = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(byte[i]), b = static_cast<unsigned char>(byte[i + 1]);
        return bigEndian ? (char32_t{a} << 8) | b : (char32_t{b} << 8) | a;
    };
    std::string s;
    s.reserve(byte.size());
    for (std::size_t i = 0; i + 1 < byte.size(); i += 2) {
        char32_t c = unita(i);
        // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600, and both units are
        // consumed.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < byte.size() && unita(i + 2) >= 0xDC00 && unita(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unita(i + 2) - 0xDC00);
            i += 2;
        }
        AggiungiUtf8(s, c);  // a lone surrogate becomes U+FFFD
    }
    if (byte.size() % 2 != 0) AggiungiUtf8(s, Sostituto);
    return s;
}

std::string TestoDiFile(std::string_view byte) {
    if (byte.substr(0, 3) == "\xEF\xBB\xBF") return utf8Ripulito(byte.substr(3));
    if (byte.substr(0, 2) == "\xFF\xFE") return DecodificaUtf16(byte.substr(2), false);
    if (byte.substr(0, 2) == "\xFE\xFF") return DecodificaUtf16(byte.substr(2), true);
    // Without a mark, UTF-8 is kept only when every sequence is valid; a single bad byte sends the
    // whole input to DecodificaCp1252.
    return Utf8Valido(byte) ? std::string(byte) : DecodificaCp1252(byte);
}

} // namespace quintora
