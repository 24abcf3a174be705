#pragma once

class Report;

// The per-sheet formatting of the answer-sheet report CevapKagit2, run as its detail section's
// format event before every sheet is painted (viewing and printing alike). It reads the print-job
// state and the sheet map as they stand at that moment and sets anew everything it shows, moves
// or fills: every mark of the pool is hidden, then each coding blackens the bubble of each
// character of the pupil's value and fills its written-character boxes, the closure pictures are
// shown over the closed regions, and the photo frame gets the pupil's photograph.
//
// Places are twips from the top-left corner of the detail section. Nothing is reported: an
// object the report lacks is passed over, and a picture that cannot be loaded leaves the frame
// empty (a photograph) or the picture as it was (the closure bitmap).
void Section3_Format(Report& report);
