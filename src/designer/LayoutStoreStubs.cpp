// Placeholders for the layout store until its own implementation joins this library; this
// file goes when it does.
#include "designer/frmPencere.h"

void LoadLayout(frmPencere&) {}
void SaveLayout(frmPencere&) {}
void RegisterFormType(frmPencere&) {}
