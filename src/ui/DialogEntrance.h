#pragma once

class LayerExt;

// What the dialogs and shops share about coming in and holding the input.

// Touches stop at the layer: nothing underneath reacts while it is open.
void swallowTouches(LayerExt& layer);
// swallowTouches, and a keyboard listener that ignores every key, so nothing
// beneath hears them either.
void holdInputFor(LayerExt& layer);
// The drop-in entrance: from 1.5 design heights above to the origin in
// 0.5 s, overshooting a little.
void dropIn(LayerExt& layer);
