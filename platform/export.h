#pragma once
/// @file
/// The mark of what the rich-view library exports.
///
/// The shared library is compiled with hidden symbols by default, so that only
/// its interface can be linked against and its internals may change between
/// releases without breaking programs built on it. Each class and free function
/// of the installed headers carries QUORIX_RICHVIEW_EXPORT; everything else
/// stays inside the library. It lives in the platform layer, the lowest of the
/// library's folders, so that every installed header can include it.

/// Makes a class (with its members, virtual table and type information) or a
/// free function visible to programs that link the shared library.
#if defined(__GNUC__) || defined(__clang__)
#define QUORIX_RICHVIEW_EXPORT __attribute__((visibility("default")))
/// Keeps the library's own part of an exported class (a nested
/// implementation) out of what the library exports.
#define QUORIX_RICHVIEW_LOCAL __attribute__((visibility("hidden")))
#else
#define QUORIX_RICHVIEW_EXPORT
/// Nothing to keep out where symbols are not marked.
#define QUORIX_RICHVIEW_LOCAL
#endif
