#pragma once
// The vocabulary of the rich-view document: item options and states, item
// properties, draw states of items, palette and item actions, document states,
// flags and the control's options.

#include "platform/sets.h"

namespace quorix {

/// Item options (stored in one byte; bit n is the option of ordinal n).
enum TRVItemOption { rvioSameAsPrev, rvioPageBreakBefore, rvioBR, rvioUnicode, rvioGroupWithNext };
/// A set of item options.
using TRVItemOptions = TSet<TRVItemOption, 8>;

/// Transient states of an item: whether its text was spell-checked.
enum TRVItemState { rvisSpellChecked };
/// A set of item states.
using TRVItemStates = TSet<TRVItemState, 8>;

/// Vertical placement of an inline item in its line.
enum TRVVAlign { rvvaBaseline, rvvaMiddle, rvvaAbsTop, rvvaAbsBottom, rvvaAbsMiddle };

/// Yes-or-no questions every item answers about itself (TCustomRVItemInfo::GetBoolValue).
enum TRVItemBoolProperty {
  rvbpFullWidth,
  rvbpValid,
  rvbpRequiresRVFLines,
  rvbpDrawingChangesFont,
  rvbpCanSaveUnicode,
  rvbpAlwaysInText,
  rvbpImmediateControlOwner,
  rvbpResizable,
  rvbpResizeHandlesOutside,
  rvbpHasSubRVData,
  rvbpClickSelect,
  rvbpNoHTML_P,
  rvbpSwitchToAssStyleNo,
};

/// Further yes-or-no questions whose answer may depend on the item's style (TCustomRVItemInfo::GetBoolValueEx).
enum TRVItemBoolPropertyEx {
  rvbpDisplayActiveState,
  rvbpPrintToBMP,
  rvbpJump,
  rvbpAllowsFocus,
  rvbpHotColdJump,
  rvbpXORFocus,
  rvbpActualPrintSize,
};

/// The state a non-text item is painted in.
enum TRVItemDrawState {
  rvidsSelected,
  rvidsCurrent,
  rvidsHover,
  rvidsPrinting,
  rvidsPreview,
  rvidsPreviewCorrection,
  rvidsControlFocused,
  rvidsCanUseCustomPPI,
  rvidsRTL,
  rvidsShowSpecialCharacters,
  rvidsDrawInplaceOnMainCanvas,
  rvidsPrintSimulation,
};
/// A set of draw states.
using TRVItemDrawStates = TSet<TRVItemDrawState, 16>;

/// Integer properties an item may have beyond its class's fields (sizes in pixels, colours, flags), read and
/// written by number.
enum TRVExtraItemProperty {
  rvepUnknown,
  rvepVShift,
  rvepVShiftAbs,
  rvepImageWidth,
  rvepImageHeight,
  rvepTransparent,
  rvepTransparentMode,
  rvepTransparentColor,
  rvepMinHeightOnPage,
  rvepSpacing,
  rvepResizable,
  rvepDeleteProtect,
  rvepNoHTMLImageSize,
  rvepAnimationInterval,
  rvepVisible,
};

/// String properties an item may have beyond its class's fields: its hint, its alternative text, its picture's file
/// name.
enum TRVExtraItemStrProperty { rvespUnknown, rvespHint, rvespAlt, rvespImageFileName };

/// What a document does about palettes when items arrive.
enum TRVPaletteAction { rvpaDoNothing, rvpaAssignPalette, rvpaCreateCopies, rvpaCreateCopiesEx };

/// What is happening to an item when a document tells its control.
enum TRVItemAction { rviaInserting, rviaInserted, rviaTextModifying, rviaDestroying, rviaMovingToUndoList };

/// What is happening to a control item (a window inside the document) when a document tells its control.
enum TRVControlAction {
  rvcaAfterRVFLoad,
  rvcaDestroy,
  rvcaMoveToUndoList,
  rvcaMoveFromUndoList,
  rvcaDestroyInUndoList,
  rvcaBeforeRVFSave,
  rvcaAfterRVFSave,
};

/// How a break item (a horizontal line) is drawn.
enum TRVBreakStyle { rvbsLine, rvbsRectangle, rvbs3d, rvbsDotted, rvbsDashed };

/// Transient states of a document.
enum TRVState {
  rvstMakingSelection,
  rvstLineSelection,
  rvstDrawHover,
  rvstSkipFormatting,
  rvstFormattingPart,
  rvstIgnoreNextMouseDown,
  rvstChangingBkPalette,
  rvstCompletelySelected,
  rvstClearing,
  rvstDoNotMoveChildren,
  rvstForceStyleChangeEvent,
  rvstIgnoreNextChar,
  rvstDoNotTab,
  rvstDeselecting,
  rvstUnAssigningChosen,
  rvstNoScroll,
  rvstFinalizingUndo,
  rvstRTFSkipPar,
  rvstLoadingAsPartOfItem,
  rvstNoKillFocusEvents,
  rvstEditorUnformatted,
  rvstNameSet,
  rvstFirstParaAborted,
  rvstLastParaAborted,
  rvstInvalidSelection,
  rvstDoNotClearCurTag,
  rvstStartingDragDrop,
  rvstCanDragDropDeleteSelection,
  rvstKeyPress,
  rvstDoNotSaveContent,
  rvstPreserveSoftPageBreaks,
  rvstNoDBExitUpdate,
  rvstSavingPage,
  rvstCreatingInplace,
};
/// A set of document states.
using TRVStates = TSet<TRVState, 64>;

/// Flags a document's control answers.
enum TRVFlag {
  rvflUseJumps,
  rvflTrim,
  rvflShareContents,
  rvflUseExternalLeading,
  rvflMouseXYAlwaysCorrect,
  rvflAllowCustomDrawItems,
  rvflPrinting,
  rvflRootEditor,
  rvflRoot,
  rvflDBRichViewEdit,
  rvflCanUseCustomPPI,
  rvflCanProcessGetText,
};
/// A set of control flags.
using TRVFlags = TSet<TRVFlag, 16>;

/// The control's behaviour switches.
enum TRVOption {
  rvoAllowSelection,
  rvoSingleClick,
  rvoScrollToEnd,
  rvoClientTextWidth,
  rvoShowCheckpoints,
  rvoShowPageBreaks,
  rvoShowSpecialCharacters,
  rvoTagsArePChars,
  rvoAutoCopyText,
  rvoAutoCopyUnicodeText,
  rvoAutoCopyRVF,
  rvoAutoCopyImage,
  rvoAutoCopyRTF,
  rvoFormatInvalidate,
  rvoDblClickSelectsWord,
  rvoRClickDeselects,
  rvoDisallowDrag,
  rvoShowItemHints,
  rvoFastFormatting,
};
/// A set of control options (TCustomRichView::Options).
using TRVOptions = TSet<TRVOption, 32>;

}  // namespace quorix
