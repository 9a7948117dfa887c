#pragma once

// The tags of the editor's actions, which its property-bar buttons carry. The
// main menu's lock item carries the same two lock tags.
enum KLEditorActionTag : int { kFrontLayerTag = 3004,
                               kBackLayerTag = 3005,
                               kLockTag = 3010,
                               kUnlockTag = 3011,
                               kFlipHorizontalTag = 3015,
                               kFlipVerticalTag = 3016,
                               kRedoTag = 3050,
                               kUndoTag = 3051,
                               kFitCanvasTag = 3055,
                               kSelectCanvasTag = 3056 };
