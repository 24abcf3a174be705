#pragma once

namespace excel {

// The reading child's work: opens the workbook at path (a file name in the system's encoding)
// with FreeXL and writes the whole workbook to fd in the form of WorkbookStream.h: the sheet
// list, then every sheet's cells. False when FreeXL cannot open it, when it is password
// protected or obfuscated, when it lists no sheet, or when writing fails.
//
// Meant to run only in a child forked for it (ChildOutput::Run), never in the program itself:
// FreeXL crashes on some damaged workbooks. It touches nothing of the program, no Qt and no
// state of ours, only FreeXL, one buffer it allocates for itself and write(). It leaves FreeXL's
// memory for the child's exit to take back, which is much quicker than freeing it cell by cell.
bool DumpWorkbook(const char* path, int fd);

} // namespace excel
