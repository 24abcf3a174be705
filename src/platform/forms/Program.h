#pragma once

#include <QString>

// What every window of the program shares: its folder, its title, the twip unit and the way
// the whole program ends.
namespace Forms {

// The program's title, used as the caption of every message box.
QString ProgramTitle();

// The folder of the executable, unless a test pointed it elsewhere.
QString ProgramFolder();

// Points the program's folder at another path (tests); empty text returns to the executable's
// folder. The path need not exist.
void SetProgramFolder(const QString& folder);

// Makes the program's folder the current folder, so that the program's relative file names
// resolve there. False, and the current folder unchanged, when it cannot be made current;
// callers go on either way. There is no drive letter to select on this platform.
bool MakeProgramFolderCurrent();

// Makes the toolkit's own texts Turkish, as the rest of the program is: the buttons and captions
// of the standard dialogs and message boxes. They come from the toolkit's translations folder;
// false when they are not there, and the toolkit's English stays. Once is enough; a second call
// only answers whether they are loaded. Needs the application object.
bool LoadToolkitTranslations();

// Returns to the toolkit's English (tests).
void UnloadToolkitTranslations();

// Screen geometry is given in twips: 15 twips per pixel at 96 dpi (Qt scales the pixels for
// high-dpi screens). Rounds to the nearest pixel.
constexpr int TwipsPerPixel = 15;
int TwipsToPixels(int twips);

// Ends the program at once: every window of the program closes without its closing steps, any
// message box or dialog that is open goes with it, and the event loop is told to finish with exit
// code 0. Code that was waiting on a modal window resumes and returns; nothing else is shown.
// Without a running event loop (tests) the windows close and the process goes on.
void EndProgram();

} // namespace Forms
