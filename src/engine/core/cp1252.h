#pragma once
// The Windows-1252 code page of saved systems and matrix files, and of an import file tmp.txt
// saved by a Windows editor as "ANSI". The program holds texts as UTF-8; the files hold one byte
// per character. Bytes 0x00..0x7F and 0xA0..0xFF are the Unicode code points of the same value;
// 0x80..0x9F hold the euro sign, typographic quotes and a few letters. The five bytes that the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of the
// same value and are written back as the same byte, so that no file changes by passing through
// the program.
#include <string>
#include <string_view>

namespace quintora {

// Encodes a UTF-8 text; false (and `fuori` the first character that the code page can't hold,
// as UTF-8) when a character has no byte, or when the text is not valid UTF-8.
bool CodificaCp1252(std::string_view utf8, std::string& risultato, std::string* fuori = nullptr);
// Decodes bytes of the code page into UTF-8; every byte has a character.
std::string DecodificaCp1252(std::string_view byte);

} // namespace quintora
