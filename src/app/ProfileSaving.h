#pragma once

// Keeps the player's profile saved while the store cannot be written for a
// while (locked by another program, a full disk, a read-only folder): what
// is unsaved is tried again every second, off the frame that changed it,
// and the player is told once each time saving starts to fail that their
// progress is not being kept.
void watchProfileSaving();
