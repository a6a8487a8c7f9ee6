/*
 * Converts between UTF-8 and the one-byte code page through the Alti table of bytes 0x80..0x9F.
 * Decoding looks up each high byte, while encoding decodes one UTF-8 sequence at a time and finds
 * its byte with byteDi. The undefined bytes sit in Alti with their own value, so both directions
 * map them to themselves.
 */
#include "engine/core/cp1252.h"

#include <array>
#include <cstdint>

#include "engine/core/codifica_testo.h"

namespace quintora {

namespace {

// Code points of bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char32_t, 32> Alti = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of a code point, or -1.
int byteDi(char32_t c) {
    // Bytes below 0x80 and 0xA0..0xFF share the code point's value; anything else is searched in
    // Alti, so U+0080, which has no entry there, gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < Alti.size(); ++i)
        if (Alti[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

} // namespace

bool CodificaCp1252(std::string_view utf8, std::string& risultato, std::string* fuori) {
    risultato.clear();
    risultato.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            risultato += static_cast<char>(b);
            ++i;
            continue;
        }
        int lunghezza = 0;
        char32_t c = 0;
        // The lead byte's high bits give the length and its payload bits. For the euro sign E2 82
        // AC, E2 gives length 3 and c = 2; the continuation bytes then make c 0x82 and then
        // 0x20AC, and byteDi returns 0x80.
        if ((b & 0xE0) == 0xC0) { lunghezza = 2; c = b & 0x1F; }
        else if ((b & 0xF0) == 0xE0) { lunghezza = 3; c = b & 0x0F; }
        else if ((b & 0xF8) == 0xF0) { lunghezza = 4; c = b & 0x07; }
        // A stray continuation byte, a lead byte such as F8, or a sequence cut short by the end of
        // the text leaves valido false.
        bool valido = lunghezza > 0 && i + static_cast<std::size_t>(lunghezza) <= utf8.size();
        for (int k = 1; valido && k < lunghezza; ++k) {
            const auto t = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((t & 0xC0) != 0x80) valido = false;
            else c = (c << 6) | (t & 0x3F);
        }
        const int byte = valido ? byteDi(c) : -1;
        if (byte < 0) {
            // fuori gets the whole sequence of a valid character that has no byte, or only the
            // first byte of an invalid one; risultato keeps the bytes encoded before it.
            if (fuori) *fuori = std::string(utf8.substr(i, valido ? static_cast<std::size_t>(lunghezza) : 1));
            return false;
        }
        risultato += static_cast<char>(byte);
        i += static_cast<std::size_t>(lunghezza);
    }
    return true;
}

std::string DecodificaCp1252(std::string_view byte) {
    std::string s;
    s.reserve(byte.size());
    for (char ch : byte) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) s += ch;
        else if (b < 0xA0) AggiungiUtf8(s, Alti[b - 0x80]);
        else AggiungiUtf8(s, b);
    }
    return s;
}

} // namespace quintora
