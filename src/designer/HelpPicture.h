#pragma once

#include <QImage>

// The Step 1 window's help picture, 350 x 500 pixels: the upper-left part of an answer sheet
// with its timing marks, showing how a text window's left and top edges are measured from the
// sheet's edges to where the text begins.
QImage HelpPicture();
