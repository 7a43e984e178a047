#pragma once

#include "platform/export.h"
// Cursor identifiers and the application's cursor table. An identifier names
// a cursor the way controls and styles store it (crHandPoint, or a number an
// application registers, such as the rich view's jump cursor 101); the table
// maps each identifier to the shape the toolkit shows. The toolkit layer turns
// a shape into its own cursor.

namespace quorix {

/// A cursor's number: the standard ones below (0 and negative), or one a program registers (RegisterCursor).
using TCursor = int;

constexpr TCursor crDefault = 0;  ///< The control's default cursor (the arrow).
constexpr TCursor crNone = -1;  ///< No cursor: the pointer is hidden.
constexpr TCursor crArrow = -2;  ///< The arrow cursor.
constexpr TCursor crCross = -3;  ///< The cross cursor.
constexpr TCursor crIBeam = -4;  ///< The ibeam cursor.
constexpr TCursor crSizeNESW = -6;  ///< The size nesw cursor.
constexpr TCursor crSizeNS = -7;  ///< The size ns cursor.
constexpr TCursor crSizeNWSE = -8;  ///< The size nwse cursor.
constexpr TCursor crSizeWE = -9;  ///< The size we cursor.
constexpr TCursor crUpArrow = -10;  ///< The up arrow cursor.
constexpr TCursor crHourGlass = -11;  ///< The hour glass cursor.
constexpr TCursor crDrag = -12;  ///< The drag cursor.
constexpr TCursor crNoDrop = -13;  ///< The no drop cursor.
constexpr TCursor crHSplit = -14;  ///< The hsplit cursor.
constexpr TCursor crVSplit = -15;  ///< The vsplit cursor.
constexpr TCursor crMultiDrag = -16;  ///< The multi drag cursor.
constexpr TCursor crSQLWait = -17;  ///< The sqlwait cursor.
constexpr TCursor crNo = -18;  ///< The no cursor.
constexpr TCursor crAppStart = -19;  ///< The app start cursor.
constexpr TCursor crHelp = -20;  ///< The help cursor.
constexpr TCursor crHandPoint = -21;  ///< The hand point cursor.
constexpr TCursor crSizeAll = -22;  ///< The size all cursor.

/// The shapes a cursor can have.
enum TCursorKind {
  ckDefault,    ///< whatever the window shows by default (an arrow)
  ckNone,       ///< no cursor
  ckArrow,
  ckCross,
  ckIBeam,
  ckSizeNESW,
  ckSizeNS,
  ckSizeNWSE,
  ckSizeWE,
  ckUpArrow,
  ckHourGlass,
  ckDrag,
  ckNoDrop,
  ckHSplit,
  ckVSplit,
  ckMultiDrag,
  ckSQLWait,
  ckNo,
  ckAppStart,
  ckHelp,
  ckHandPoint,  ///< the system's hand
  ckSizeAll,
  ckFlipArrow,  ///< an arrow pointing up and to the right (line selection)
};

/// Registers (or replaces) the shape of a cursor identifier.
QUORIX_RICHVIEW_EXPORT void RegisterCursor(TCursor id, TCursorKind kind);
/// The shape of an identifier; ckDefault for one that was never registered.
QUORIX_RICHVIEW_EXPORT TCursorKind GetCursorKind(TCursor id);
/// Whether the platform has a cursor of that shape of its own (it has them all).
QUORIX_RICHVIEW_EXPORT bool HasSystemCursor(TCursorKind kind);

}  // namespace quorix
