#pragma once
// Fonts that draw pictures in place of letters: Symbol (Greek letters,
// mathematics, the round bullet) and Wingdings (bullets, boxes, arrows).
// Word processors write their characters as the bytes the font draws them
// at, or as those bytes moved into the private-use block at U+F000; either
// way the character means nothing without the font. Reading text in such a
// font maps it to the Unicode character the font draws, so that it survives
// another font, a copy as plain text and an export.
#include <string_view>

namespace quorix {

enum class TSymbolFont { None, Symbol, Wingdings };

/// Which picture font a font family is (names compared without regard to
/// case), None for an ordinary font.
TSymbolFont SymbolFontOfName(std::u16string_view Name);

/// The Unicode character that Font draws for Code: a byte value (0x20-0xFF)
/// or its private-use form (U+F020-U+F0FF). Codes the font draws as the
/// letter they are, codes we do not know and every other character come
/// back unchanged. With Font None only the private-use form is mapped, as
/// the Symbol font draws it (Word's bullets are Symbol's).
char16_t SymbolFontCharacter(TSymbolFont Font, char16_t Code);

}  // namespace quorix
