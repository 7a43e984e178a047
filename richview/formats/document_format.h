#pragma once
// The component's own document format: its signature, version, the ids of
// its chunks, the kinds of stored pictures, the file extension and the MIME
// type it travels under. docs/document-format.md describes the bytes.

#include <cstdint>
#include <string_view>

namespace quorix {

/// The eight bytes every document starts with: "QRDOC", CR LF and Ctrl-Z,
/// so a transfer that changes line ends or stops at an end-of-file mark is
/// caught at once.
inline constexpr std::string_view RVDocSignature{"QRDOC\r\n\x1A", 8};

/// A reader reads every minor version of its major one (it skips what it
/// does not know) and refuses a newer major version.
constexpr std::uint16_t RVDocMajorVersion = 1;
/// The minor version this library writes; readers skip what a later minor
/// version adds.
constexpr std::uint16_t RVDocMinorVersion = 0;

/// The file name extension of documents of this kind.
inline constexpr std::string_view RVDocExtension = ".qrd";
/// The clipboard's format for documents of this kind.
inline constexpr std::string_view RVDocMimeType = "application/x-quorix-richdoc";
/// The type the first versions of the library put these documents on the
/// clipboard under: pasting still reads it, so that a copy from a program
/// built on one of them pastes.
inline constexpr std::string_view RVDocEarlierMimeType = "application/x-quorix-richview";

/// The chunks' four-character ids, in the order a writer puts them: the
/// header first.
inline constexpr std::string_view RVChunkHeader = "QHDR";
inline constexpr std::string_view RVChunkTextStyles = "TSTY";  ///< The text styles.
inline constexpr std::string_view RVChunkParaStyles = "PSTY";  ///< The paragraph styles.
inline constexpr std::string_view RVChunkPicture = "PICT";     ///< One picture's bytes.
inline constexpr std::string_view RVChunkItems = "ITEM";       ///< The items.
inline constexpr std::string_view RVChunkEnd = "QEND";         ///< The end of the document.

/// The header chunk's flags.
constexpr std::uint32_t RVDocFlagTagsAreStrings = 1;

/// How a picture's bytes are stored.
enum class TRVStoredPicture : std::uint8_t { Gif = 1, Jpeg = 2, Png = 3 };

/// An item's tag.
enum class TRVStoredTag : std::uint8_t { None = 0, Number = 1, String = 2 };

/// A picture item without a picture.
constexpr std::uint32_t RVNoPicture = 0xFFFFFFFFu;

/// Whether bytes start with the signature.
inline bool IsRVDocument(std::string_view bytes) { return bytes.starts_with(RVDocSignature); }

}  // namespace quorix
