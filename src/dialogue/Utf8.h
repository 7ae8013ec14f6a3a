#pragma once
// Walking UTF-8 text by code points. A byte that starts no valid sequence counts as one character of its
// own, so broken text is never cut inside a sequence and never read past its end.
#include <cstddef>
#include <string>
#include <string_view>

namespace OrbelSystem::Utf8 {

// Byte length of the character starting at pos (1 for an invalid byte); 0 at or past the end.
size_t SequenceLength(std::string_view text, size_t pos);
// The code point at pos; 0xFFFD for an invalid byte.
char32_t DecodeAt(std::string_view text, size_t pos);
size_t CountCodePoints(std::string_view text);
// Byte offset after the first n characters (the text's size when it has fewer).
size_t OffsetOfCharacter(std::string_view text, size_t n);
void Append(std::string& out, char32_t codePoint);
// Upper case for ASCII and Latin-1 letters (ß has no single upper-case letter and stays).
std::string ToUpper(std::string_view text);

}  // namespace OrbelSystem::Utf8
