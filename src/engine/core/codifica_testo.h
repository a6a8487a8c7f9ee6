#pragma once
// Texts are held as UTF-8 throughout the engine. These are the pieces for walking UTF-8 one
// character at a time and for taking in a plain text file as the player's editor saved it:
// UTF-8 with or without its BOM, "Unicode" (UTF-16 with its BOM) or the Windows "ANSI" code page.
#include <cstddef>
#include <string>
#include <string_view>

namespace quintora {

// Appends the character `c` as UTF-8; a surrogate or a value beyond U+10FFFF goes in as U+FFFD.
void AggiungiUtf8(std::string& s, char32_t c);

// The character that begins at byte `i` of `s` (i < s.size()), moving `i` past it. A byte that
// does not begin a valid UTF-8 sequence (a stray byte, an overlong form, a surrogate) reads as
// U+FFFD and `i` moves on by that one byte, so a walk always ends.
char32_t LeggiUtf8(std::string_view s, std::size_t& i);

// True when the bytes are valid UTF-8 (no overlong forms, surrogates or values beyond U+10FFFF).
bool Utf8Valido(std::string_view byte);

// UTF-16 code units, little- or big-endian, without the BOM, as UTF-8. A lone surrogate, or an odd
// byte at the end, reads as U+FFFD.
std::string DecodificaUtf16(std::string_view byte, bool bigEndian);

// A plain text file's bytes as UTF-8, read in the encoding its editor saved it in: after a UTF-8
// BOM, UTF-8 (a byte that isn't, U+FFFD); after a UTF-16 BOM (FF FE little-endian, FE FF
// big-endian), UTF-16; without a BOM, UTF-8 when the whole file is valid UTF-8, Windows-1252
// otherwise. The BOM itself is left out. Linear in the file, and at most three bytes out for
// each byte in.
std::string TestoDiFile(std::string_view byte);

} // namespace quintora
